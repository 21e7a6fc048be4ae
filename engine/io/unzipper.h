// Unzipper: unpacks an archive (base directory + path) into a folder (base directory + path) on
// a worker thread, with the checks of extractZip; the listener learns success or the reason of
// failure at poll(), on the calling thread, through the error route. A cancelled extraction
// never calls its listener and leaves nothing it wrote behind.
#pragma once
#include "engine/core/base_dir.h"
#include "engine/core/error_route.h"
#include "engine/io/delivery_queue.h"
#include "engine/io/zip_extract.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace eng {

// Identifies one extraction; a default one identifies nothing.
struct UnzipHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const UnzipHandle&) const = default;
};

struct UnzipEvent {
    UnzipHandle handle;
    bool isError = false;
    std::string message;  // why it failed
    std::size_t files = 0;
    std::uint64_t bytes = 0;
};

class Unzipper {
public:
    using Listener = std::function<void(const UnzipEvent&)>;

    Unzipper(ErrorRoute& route, const PathResolver& paths);
    ~Unzipper();  // cancels and waits for every extraction under way
    Unzipper(const Unzipper&) = delete;
    Unzipper& operator=(const Unzipper&) = delete;

    UnzipHandle extract(BaseDir archiveBase, std::string archive, BaseDir destBase, std::string destFolder,
                        ExtractOptions options, Listener listener);
    bool cancel(UnzipHandle handle);  // true when it was under way
    std::size_t activeCount() const { return listeners_.size(); }

    std::size_t poll();  // runs the listeners of finished extractions; returns how many ran
    bool waitForEvents(std::chrono::milliseconds maxWait) { return queue_.waitFor(maxWait); }
    // Blocks until every extraction under way has reported, or for at most limit.
    void waitForAll(std::chrono::milliseconds limit);
    // Virtual clock: poll() reports only the extractions that waitForAll() waited for, so one
    // started during a frame is heard on the next frame however fast it was.
    void paceFrames() { paced_ = true; }

private:
    struct Job {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> cancel;
    };
    void reap(std::uint64_t id);

    ErrorRoute& route_;
    const PathResolver& paths_;
    DeliveryQueue<UnzipEvent> queue_;
    std::vector<UnzipEvent> later_;  // taken from the queue, for a later frame
    std::unordered_map<std::uint64_t, Listener> listeners_;
    std::unordered_map<std::uint64_t, Job> jobs_;
    std::uint64_t lastId_ = 0;
    std::uint64_t waitedUpTo_ = 0;
    bool paced_ = false;
};

} // namespace eng
