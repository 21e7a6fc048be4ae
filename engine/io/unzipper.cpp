/*
 * Runs each extraction on its own thread and hands the outcome back through queue_. Workers touch
 * only their own copies, the shared cancel flag and the queue; listeners_, jobs_ and later_ belong
 * to the calling thread and have no lock. poll() moves events from the queue to later_, joins the
 * finished threads and runs the listeners.
 */
#include "engine/io/unzipper.h"

#include <optional>
#include <utility>

namespace eng {

Unzipper::Unzipper(ErrorRoute& route, const PathResolver& paths) : route_(route), paths_(paths) {}

Unzipper::~Unzipper() {
    // All flags are set before the first join, so the workers wind down together instead of one
    // after another.
    for (auto& [id, job] : jobs_) job.cancel->store(true);
    for (auto& [id, job] : jobs_)
        if (job.thread.joinable()) job.thread.join();
}

UnzipHandle Unzipper::extract(BaseDir archiveBase, std::string archive, BaseDir destBase, std::string destFolder,
                              ExtractOptions options, Listener listener) {
    UnzipHandle h{++lastId_};
    listeners_.emplace(h.id, std::move(listener));
    auto from = archive.empty() ? std::nullopt : paths_.resolve(archiveBase, archive);
    auto to = destBase == BaseDir::Resource ? std::nullopt : paths_.resolve(destBase, destFolder);
    if (!from || !to) {
        std::string what = !from ? "archive " + std::string(baseDirName(archiveBase)) + ":" + archive
                                 : "destination " + std::string(baseDirName(destBase)) + ":" + destFolder;
        // A refused request is queued like any other outcome, so its listener also waits for
        // poll(); it has no job.
        queue_.push({h, true, "cannot unpack: unusable " + what, 0, 0});
        return h;
    }
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    Job& job = jobs_[h.id];
    job.cancel = cancel;
    job.thread = std::thread([this, h, src = *from, dst = *to, options = std::move(options), cancel] {
        ExtractReport r = extractZip(src, dst, options, cancel.get());
        queue_.push({h, !r.status.ok, r.status.message, r.files, r.bytes});
    });
    return h;
}

bool Unzipper::cancel(UnzipHandle handle) {
    // Erasing the listener is what silences the extraction; the job stays until poll() meets its
    // event and joins the thread.
    if (listeners_.erase(handle.id) == 0) return false;
    if (auto it = jobs_.find(handle.id); it != jobs_.end()) it->second.cancel->store(true);
    return true;
}

void Unzipper::reap(std::uint64_t id) {
    auto it = jobs_.find(id);
    if (it == jobs_.end()) return;
    if (it->second.thread.joinable()) it->second.thread.join();  // it has already reported
    jobs_.erase(it);
}

void Unzipper::waitForAll(std::chrono::milliseconds limit) {
    waitedUpTo_ = lastId_;
    if (listeners_.empty()) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limit;
    queue_.waitWhile([&](const std::vector<UnzipEvent>& queued) -> std::optional<Clock::time_point> {
        std::size_t reported = 0;
        // Cancelled extractions have no listener and count as 0. With three listeners, one event
        // in later_ and two queued make 3, and the wait ends.
        for (const auto* list : {&std::as_const(later_), &queued})
            for (const UnzipEvent& e : *list) reported += listeners_.count(e.handle.id);
        if (reported >= listeners_.size() || Clock::now() >= deadline) return std::nullopt;
        return deadline;
    });
}

std::size_t Unzipper::poll() {
    std::vector<UnzipEvent> due;
    for (UnzipEvent& e : queue_.takeAll()) later_.push_back(std::move(e));
    for (auto it = later_.begin(); it != later_.end();) {
        // With waitedUpTo_ at 4, the event of extraction 5 stays in later_.
        if (paced_ && it->handle.id > waitedUpTo_) {
            ++it;
            continue;
        }
        due.push_back(std::move(*it));
        it = later_.erase(it);
    }
    std::size_t ran = 0;
    for (UnzipEvent& e : due) {
        reap(e.handle.id);
        auto it = listeners_.find(e.handle.id);
        if (it == listeners_.end()) continue;  // cancelled
        // Moved out and erased first, because the listener may call extract(), which changes
        // listeners_.
        Listener listener = std::move(it->second);
        listeners_.erase(it);
        if (listener) route_.run("unzip", [&] { listener(e); });
        ++ran;
    }
    return ran;
}

} // namespace eng
