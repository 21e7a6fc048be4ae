// Http: requests and downloads over libcurl. Transfers run on one worker thread; their events
// are delivered only by poll(), on the thread that calls it (the frame's network step), each
// listener call guarded by the error route. A cancelled transfer never calls its listener again;
// cancelling one that has already ended does nothing.
// Not here: retries, multipart bodies, cookies, caching (the game's request client does retries).
#pragma once
#include "engine/core/base_dir.h"
#include "engine/core/error_route.h"
#include "engine/io/delivery_queue.h"
#include "engine/net/network_event.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace eng {

class CurlWorker;

class Http {
public:
    using Listener = std::function<void(const NetworkEvent&)>;

    Http(ErrorRoute& route, const PathResolver& paths);
    ~Http();  // stops every transfer; no listener runs after this
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // One "ended" event with the answer's status and body.
    HttpHandle request(std::string url, std::string method, RequestOptions options, Listener listener);
    // The body goes to fileName in base (any status; nothing is left on a transport error);
    // events "began", "progress" (merged while undelivered) and "ended".
    HttpHandle download(std::string url, std::string method, BaseDir base, std::string fileName,
                        RequestOptions options, Listener listener);

    bool cancel(HttpHandle handle);  // true when it was still under way
    bool isActive(HttpHandle handle) const { return listeners_.count(handle.id) != 0; }
    std::size_t activeCount() const { return listeners_.size(); }

    // Runs the listeners of everything that arrived since the last call; returns how many ran.
    std::size_t poll();
    // Blocks until poll() has something to deliver or the wait is over (tests, headless runs).
    bool waitForEvents(std::chrono::milliseconds maxWait) { return queue_.waitFor(maxWait); }

private:
    HttpHandle next();
    void failSoon(HttpHandle handle, const std::string& url, std::string why);

    ErrorRoute& route_;
    const PathResolver& paths_;
    DeliveryQueue<NetworkEvent> queue_;
    std::unordered_map<std::uint64_t, Listener> listeners_;
    std::uint64_t lastId_ = 0;
    std::unique_ptr<CurlWorker> worker_;
};

} // namespace eng
