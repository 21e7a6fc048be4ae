#include "engine/net/http.h"

#include "engine/native/native.h"
#include "engine/net/curl_worker.h"

#include <algorithm>
#include <utility>
#include <unordered_set>

namespace eng {

Http::Http(ErrorRoute& route, const PathResolver& paths)
    : route_(route), paths_(paths), worker_(std::make_unique<CurlWorker>(queue_)) {}

Http::~Http() = default;

HttpHandle Http::next(const RequestOptions& options) {
    HttpHandle h{++lastId_};
    if (pace_) {
        Pace& p = paces_[h.id];
        p.askedAt = pace_->now();
        p.timeouts = options.timeouts;
    }
    return h;
}

void Http::forget(std::uint64_t id) {
    listeners_.erase(id);
    paces_.erase(id);
}

// Only whole http and https addresses go out: curl would take "host/path" for a host name and
// wait on a name lookup for an address that was never meant to leave (no server set).
static bool isWebAddress(const std::string& url) {
    const std::string scheme = urlScheme(url);
    if (scheme != "http" && scheme != "https") return false;
    const std::size_t rest = scheme.size() + 1;  // past the colon
    return url.compare(rest, 2, "//") == 0 && url.size() > rest + 2;
}

HttpHandle Http::request(std::string url, std::string method, RequestOptions options, Listener listener) {
    HttpHandle h = next(options);
    listeners_.emplace(h.id, std::move(listener));
    if (!isWebAddress(url)) {
        failSoon(h, url, "not an http or https address: " + url);
        return h;
    }
    worker_->start({h, std::move(url), std::move(method), std::move(options), false, {}});
    return h;
}

HttpHandle Http::download(std::string url, std::string method, BaseDir base, std::string fileName,
                          RequestOptions options, Listener listener) {
    HttpHandle h = next(options);
    listeners_.emplace(h.id, std::move(listener));
    if (!isWebAddress(url)) {
        failSoon(h, url, "not an http or https address: " + url);
        return h;
    }
    auto path = base == BaseDir::Resource || fileName.empty() ? std::nullopt : paths_.resolve(base, fileName);
    if (!path) {
        failSoon(h, url, "cannot download into " + std::string(baseDirName(base)) + ":" + fileName);
        return h;
    }
    worker_->start({h, std::move(url), std::move(method), std::move(options), true, *path});
    return h;
}

// Reported at the next poll, never inside the call that started the transfer.
void Http::failSoon(HttpHandle handle, const std::string& url, std::string why) {
    NetworkEvent e;
    e.handle = handle;
    e.url = url;
    e.isError = true;
    e.errorMessage = std::move(why);
    queue_.push(std::move(e));
}

bool Http::cancel(HttpHandle handle) {
    if (listeners_.count(handle.id) == 0) return false;
    forget(handle.id);
    worker_->cancel(handle);
    return true;
}

// The hold ends when the server says, or sooner when the transfer's own time-outs would end it.
void Http::noteHold(const NetworkEvent& held) {
    auto it = paces_.find(held.handle.id);
    if (it == paces_.end() || it->second.heldUntil) return;
    Pace& p = it->second;
    long ms = held.holdMs;
    if (p.timeouts.stallMs > 0) ms = std::min(ms, p.timeouts.stallMs);
    Micros until = pace_->now() + ms * kMicrosPerMilli;
    if (p.timeouts.totalMs > 0) until = std::min(until, p.askedAt + p.timeouts.totalMs * kMicrosPerMilli);
    p.heldUntil = until;
}

// The events to deliver now, in the order they came; those of transfers asked for since the
// last settle, and those after a hold that has not passed, stay behind.
std::vector<NetworkEvent> Http::takeDue() {
    for (NetworkEvent& e : queue_.takeAll()) waiting_.push_back(std::move(e));
    std::vector<NetworkEvent> due, later;
    for (NetworkEvent& e : waiting_) {
        if (pace_ && e.handle.id > settledUpTo_) {
            later.push_back(std::move(e));
            continue;
        }
        auto p = paces_.find(e.handle.id);
        const bool paced = pace_ && p != paces_.end();
        if (e.phase == "held") {
            if (paced) {
                noteHold(e);
                p->second.holdBegun = true;
            }
            continue;  // for pacing only
        }
        if (paced && p->second.holdBegun && isHeld(p->second)) later.push_back(std::move(e));
        else due.push_back(std::move(e));
    }
    waiting_ = std::move(later);
    return due;
}

std::size_t Http::poll() {
    std::size_t ran = 0;
    for (NetworkEvent& e : takeDue()) {
        auto it = listeners_.find(e.handle.id);
        if (it == listeners_.end()) continue;  // cancelled
        Listener listener = it->second;  // the listener may cancel or start transfers
        if (e.phase == "ended") forget(e.handle.id);
        if (listener) route_.run("network", [&] { listener(e); });
        ++ran;
    }
    return ran;
}

// Called under the queue's lock, on this thread.
bool Http::settled(const std::vector<NetworkEvent>& queued) {
    std::unordered_set<std::uint64_t> ended;
    for (const std::vector<NetworkEvent>* list : {&std::as_const(waiting_), &queued})
        for (const NetworkEvent& e : *list) {
            if (e.phase == "ended") ended.insert(e.handle.id);
            if (e.phase == "held") noteHold(e);
        }
    for (const auto& [id, p] : paces_)
        if (!ended.count(id) && !isHeld(p) && !p.unwaited && listeners_.count(id)) return false;
    return true;
}

void Http::settle(std::chrono::milliseconds limit) {
    if (!pace_) return;
    settledUpTo_ = lastId_;
    if (listeners_.empty()) return;
    using Wall = std::chrono::steady_clock;
    const Wall::time_point deadline = Wall::now() + limit;
    bool late = false;
    queue_.waitWhile([&](const std::vector<NetworkEvent>& queued) -> std::optional<Wall::time_point> {
        if (settled(queued)) return std::nullopt;
        if (Wall::now() < deadline) return deadline;
        late = true;
        return std::nullopt;
    });
    if (!late) return;
    for (auto& [id, p] : paces_)
        if (!isHeld(p)) p.unwaited = true;
}

} // namespace eng
