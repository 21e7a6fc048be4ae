/*
 * Connects the subsystems to one game clock and one error route, and drives them frame by frame.
 * step reads the game time once and hands the same value to input, timers, tweens and frame
 * listeners. advance repeatedly moves the virtual clock to the next frame's start and calls step.
 */
#include "engine/core/engine.h"

#include "engine/display/builtin_asset_info.h"
#include "engine/render/renderer.h"

#include <cmath>
#include <stdexcept>

namespace eng {

static AssetInfo* pickAssets(AssetInfo* given, std::unique_ptr<AssetInfo>& own) {
    if (given) return given;
    own = std::make_unique<BuiltinAssetInfo>();
    return own.get();
}

// The cast yields null for any clock but a VirtualClock, which advance checks. ownAssets_ is
// declared before display_, so it is ready when pickAssets fills it and outlives the display.
Engine::Engine(Clock& clock, const PathResolver* resolver, AssetInfo* assets)
    : clock_(clock), virtual_(dynamic_cast<VirtualClock*>(&clock)), game_(clock),
      display_(registry_, resolver, pickAssets(assets, ownAssets_)), input_(registry_, errors_),
      timers_(game_, errors_), tweens_(game_, errors_) {
    // Registered first, so the game's own listeners already hear a held or released clock.
    input_.addSystemListener([this](const SystemEvent& e) {
        if (e.type == "applicationSuspend") game_.hold();
        if (e.type == "applicationResume") game_.release();
    });
}

Engine::~Engine() = default;

void Engine::step() {
    if (inFrame_) throw std::logic_error("Engine::step called from inside a frame");
    struct InFrame {
        bool& flag;
        explicit InFrame(bool& f) : flag(f) { flag = true; }
        // Clearing the flag in a destructor lets later frames run even if this one throws.
        ~InFrame() { flag = false; }
    } guard(inFrame_);
    ++frame_;
    Micros t = game_.now();
    timers_.setFrame(frame_);
    tweens_.setFrame(frame_);
    input_.dispatch(t);
    // Tested after input, so a suspend just delivered already skips the game's part, and a resume
    // restarts it in this same frame.
    if (!game_.held()) runGame(t);
    registry_.freeDead();
    if (renderer_) renderer_->render(registry_.root());
}

void Engine::runGame(Micros t) {
    timers_.update(frame_, t);
    tweens_.update(frame_, t);
    FrameEvent fe{frame_, t};
    frameListeners_.run([&](FrameListener& fn) {
        errors_.run("frame", [&] { fn(fe); });
        // Returning true would end the run and skip the remaining listeners.
        return false;
    });
    servicePolls_.run([&](ServicePoll& fn) {
        errors_.run("service", [&] { fn(); });
        return false;
    });
}

// First frame number whose start is at or after t.
static std::int64_t firstFrameAtOrAfter(Micros t) {
    // The division rounds down: t = 20000 gives 1, but frame 1 starts at 16666, so the loop moves
    // on to 2.
    std::int64_t n = t * kFramesPerSecond / kMicrosPerSecond;
    while (frameStart(n) < t) ++n;
    return n;
}

void Engine::advance(double ms) {
    if (!virtual_) throw std::logic_error("Engine::advance needs a virtual clock");
    if (inFrame_) throw std::logic_error("Engine::advance called from inside a frame");
    Micros target = virtual_->now() + static_cast<Micros>(std::llround(std::max(0.0, ms) * 1000.0));
    for (;;) {
        // frame_ + 1 keeps a frame from running twice; the other term skips numbers whose start
        // the clock has already passed. From zero, advance(50) runs frames 1, 2 and 3, the last at
        // 50000.
        std::int64_t next = std::max(frame_ + 1, firstFrameAtOrAfter(virtual_->now()));
        if (frameStart(next) > target) break;
        virtual_->set(frameStart(next));
        // step increments frame_ first, so it is set one short.
        frame_ = next - 1;
        if (beforeVirtualFrame_) beforeVirtualFrame_();
        step();
    }
    // Keeps the part of a frame left over: after two calls of advance(10) from zero, the second
    // has run frame 1.
    virtual_->set(target);
}

} // namespace eng
