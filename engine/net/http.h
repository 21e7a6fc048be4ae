// Http: requests and downloads over libcurl. Transfers run on one worker thread; their events
// are delivered only by poll(), on the thread that calls it (the frame's network step), each
// listener call guarded by the error route. A cancelled transfer never calls its listener again;
// cancelling one that has already ended does nothing.
// On a virtual clock (paceBy) transfers land on frames that depend only on what was asked and
// answered: settle() holds the next frame until each transfer under way has ended, except one
// the server says it holds on purpose (a test server's delay or stall), whose later events wait
// in virtual time for the hold to pass, bounded by the transfer's own time-outs.
// Not here: retries, multipart bodies, cookies, caching (the game's request client does retries).
#pragma once
#include "engine/core/base_dir.h"
#include "engine/core/clock.h"
#include "engine/core/error_route.h"
#include "engine/io/delivery_queue.h"
#include "engine/net/network_event.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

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

    // Virtual time for holds and settle(); null (the window) delivers everything as it comes.
    void paceBy(const Clock* clock) { pace_ = clock; }
    // Blocks until every transfer under way has its end queued or is held by its server beyond
    // now. A transfer still open after `limit` of real time is waited for no more (a server that
    // never answers must not stop the frames). Until the next settle, poll() reports only the
    // transfers asked for before this one, so one asked for during a frame is heard on the next
    // frame however fast it was.
    void settle(std::chrono::milliseconds limit);

private:
    // What pacing knows of one transfer.
    struct Pace {
        Micros askedAt = 0;
        HttpTimeouts timeouts;
        std::optional<Micros> heldUntil;  // from the server's hold, once heard
        bool holdBegun = false;           // poll has passed the hold: later events wait for it
        bool unwaited = false;            // settle gave up on it
    };

    HttpHandle next(const RequestOptions& options);
    void failSoon(HttpHandle handle, const std::string& url, std::string why);
    void forget(std::uint64_t id);
    void noteHold(const NetworkEvent& held);
    bool isHeld(const Pace& p) const { return p.heldUntil && *p.heldUntil > pace_->now(); }
    bool settled(const std::vector<NetworkEvent>& queued);
    std::vector<NetworkEvent> takeDue();

    ErrorRoute& route_;
    const PathResolver& paths_;
    DeliveryQueue<NetworkEvent> queue_;
    std::unordered_map<std::uint64_t, Listener> listeners_;
    std::unordered_map<std::uint64_t, Pace> paces_;
    std::vector<NetworkEvent> waiting_;  // taken from the queue, held until their hold passes
    const Clock* pace_ = nullptr;
    std::uint64_t lastId_ = 0;
    std::uint64_t settledUpTo_ = 0;
    std::unique_ptr<CurlWorker> worker_;
};

} // namespace eng
