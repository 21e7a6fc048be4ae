// The peer's own scene (shared/peers/godot/bench.gd) on our engine: N 64 x 64 objects, M of them
// moving back and forth by (100, 50) with sine easing every second, T timers repeating every
// 20 ms + 10 ms x k, on a virtual clock. Each step() is one frame's update; what a renderer is
// handed, if any, is the caller's.
#pragma once
#include "engine/core/engine.h"
#include "engine/display/shapes.h"

#include <vector>

namespace bench {

class PeerScene {
public:
    PeerScene(int objects, int tweened, int timers) : engine_(clock_) {
        auto layer = engine_.display().newGroup();
        std::vector<eng::Ref<eng::Rect>> rects;
        for (int i = 0; i < objects; ++i) rects.push_back(engine_.display().newRect(layer, i % 640, (i * 7) % 1136, 64, 64));
        for (int j = 0; j < tweened && objects > 0; ++j) {
            auto& r = rects[static_cast<std::size_t>(j % objects)];
            engine_.tweens().to(r, {.x = r->x + 100, .y = r->y + 50, .time = 1000,
                                    .transition = [](double p) { return eng::easing::inOutSine(eng::easing::continuousLoop(p)); },
                                    .iterations = 0});
        }
        for (int k = 0; k < timers; ++k) engine_.timers().after(20 + 10 * k, [this](const eng::TimerEvent&) { ++fired_; }, 0);
        engine_.advance(2000);  // settle: every timer and tween has run
    }

    eng::Engine& engine() { return engine_; }
    void step() {
        clock_.set(eng::frameStart(engine_.frame() + 1));
        engine_.step();
    }
    long timerFirings() const { return fired_; }

private:
    eng::VirtualClock clock_;
    eng::Engine engine_;
    long fired_ = 0;
};

} // namespace bench
