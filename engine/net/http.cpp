#include "engine/net/http.h"

#include "engine/native/native.h"
#include "engine/net/curl_worker.h"

namespace eng {

Http::Http(ErrorRoute& route, const PathResolver& paths)
    : route_(route), paths_(paths), worker_(std::make_unique<CurlWorker>(queue_)) {}

Http::~Http() = default;

HttpHandle Http::next() { return HttpHandle{++lastId_}; }

// Only whole http and https addresses go out: curl would take "host/path" for a host name and
// wait on a name lookup for an address that was never meant to leave (no server set).
static bool isWebAddress(const std::string& url) {
    const std::string scheme = urlScheme(url);
    if (scheme != "http" && scheme != "https") return false;
    const std::size_t rest = scheme.size() + 1;  // past the colon
    return url.compare(rest, 2, "//") == 0 && url.size() > rest + 2;
}

HttpHandle Http::request(std::string url, std::string method, RequestOptions options, Listener listener) {
    HttpHandle h = next();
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
    HttpHandle h = next();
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
    if (listeners_.erase(handle.id) == 0) return false;
    worker_->cancel(handle);
    return true;
}

std::size_t Http::poll() {
    std::size_t ran = 0;
    for (NetworkEvent& e : queue_.takeAll()) {
        auto it = listeners_.find(e.handle.id);
        if (it == listeners_.end()) continue;  // cancelled
        Listener listener = it->second;  // the listener may cancel or start transfers
        if (e.phase == "ended") listeners_.erase(it);
        if (listener) route_.run("network", [&] { listener(e); });
        ++ran;
    }
    return ran;
}

} // namespace eng
