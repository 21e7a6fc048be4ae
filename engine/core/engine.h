// Engine: the platform the game runs on. It owns the display registry, input, timers, tweens,
// frame listeners, service polls and the error route, and runs the frame. One frame, in order:
//   input events, timers, tweens, frame listeners, service polls (finished network, file and
//   audio work), deferred frees, render.
// With a VirtualClock, advance(ms) runs every whole frame (frame n at frameStart(n)) up to the
// target time; with the real clock the host calls step() once per display frame.
// The host's clock is the wall clock. Timers, tweens, frame listeners and service polls run on
// the game clock, which stands still from the "applicationSuspend" the input step delivers to
// the next "applicationResume": frames run meanwhile deliver input only, and on return
// everything goes on from where it was. Times the game compares across a suspension (how long
// the app was away) are read from the wall clock.
#pragma once
#include "engine/anim/timers.h"
#include "engine/anim/tweens.h"
#include "engine/core/callback_list.h"
#include "engine/core/clock.h"
#include "engine/core/error_route.h"
#include "engine/core/registry.h"
#include "engine/display/display.h"
#include "engine/input/input.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace eng {

class AssetInfo;
class Renderer;

struct FrameEvent {
    std::int64_t frame = 0;
    Micros time = 0;
};

using FrameListener = std::function<void(const FrameEvent&)>;
using ServicePoll = std::function<void()>;

class Engine {
public:
    // Without assets the built-in AssetInfo (picture headers, estimated text) is used.
    explicit Engine(Clock& clock, const PathResolver* resolver = nullptr, AssetInfo* assets = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The host's wall clock, and the game clock that timers and tweens run on.
    Clock& clock() { return clock_; }
    const GameClock& gameClock() const { return game_; }
    Micros now() const { return game_.now(); }
    Micros wallNow() const { return clock_.now(); }
    bool suspended() const { return game_.held(); }
    std::int64_t frame() const { return frame_; }

    ErrorRoute& errors() { return errors_; }
    Registry& registry() { return registry_; }
    Display& display() { return display_; }
    Ref<Group> root() { return display_.root(); }
    Input& input() { return input_; }
    Timers& timers() { return timers_; }
    Tweens& tweens() { return tweens_; }

    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* renderer() const { return renderer_; }
    void setResolver(const PathResolver* r) { display_.setResolver(r); }

    CallbackList<FrameListener>::Id addFrameListener(FrameListener fn) { return frameListeners_.add(std::move(fn)); }
    bool removeFrameListener(CallbackList<FrameListener>::Id id) { return frameListeners_.remove(id); }
    std::size_t frameListenerCount() const { return frameListeners_.size(); }
    // Run every frame after the frame listeners, in the order registered.
    CallbackList<ServicePoll>::Id addServicePoll(ServicePoll fn) { return servicePolls_.add(std::move(fn)); }
    bool removeServicePoll(CallbackList<ServicePoll>::Id id) { return servicePolls_.remove(id); }

    // One frame at the clock's current time. Neither this nor advance may be called from
    // inside a frame (std::logic_error).
    void step();
    // Virtual clock only (std::logic_error otherwise): runs the frames due up to now + ms and
    // leaves the clock at that time.
    void advance(double ms);
    // Virtual clock: called before each frame advance runs, the clock already at its time (the
    // platform waits there for the background work the frame should hear).
    void setBeforeVirtualFrame(std::function<void()> fn) { beforeVirtualFrame_ = std::move(fn); }
    void runFor(double ms) { advance(ms); }

private:
    // The frame's steps after input, skipped while the game clock is held.
    void runGame(Micros t);

    Clock& clock_;
    VirtualClock* virtual_;
    GameClock game_;
    std::unique_ptr<AssetInfo> ownAssets_;
    ErrorRoute errors_;
    Registry registry_;
    Display display_;
    Input input_;
    Timers timers_;
    Tweens tweens_;
    CallbackList<FrameListener> frameListeners_;
    CallbackList<ServicePoll> servicePolls_;
    Renderer* renderer_ = nullptr;
    std::function<void()> beforeVirtualFrame_;
    std::int64_t frame_ = 0;
    bool inFrame_ = false;
};

} // namespace eng
