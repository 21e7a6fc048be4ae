// Counts heap allocations in this test program, to check that a steady frame makes none.
#include "engine/core/engine.h"
#include "engine/display/draw_walk.h"
#include "engine/render/renderer.h"
#include "tests/support/counting_new.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// Walks the scene as a drawing renderer would but only counts the objects, so it adds no
// allocations of its own to the measured frames.
class Walker final : public Renderer, DrawVisitor {
public:
    void render(const Group& root) override { walkDrawOrder(root, *this); }
    void draw(const DisplayObject&, const DrawState&) override { ++drawn; }
    long drawn = 0;
};

} // namespace

TEST(SteadyFrame, AllocatesNothingOnceTheSceneIsBuilt) {
    VirtualClock clock;
    Engine engine(clock);
    Walker walker;
    engine.setRenderer(&walker);
    auto layer = engine.display().newGroup();
    auto box = engine.display().newContainer(layer, 300, 300);
    for (int i = 0; i < 50; ++i) {
        // Odd rectangles go into the layer and even ones into the clipped container; every fifth,
        // ten in all, also gets a tween.
        auto r = engine.display().newRect(i % 2 ? layer : Ref<Group>(box), i * 10, i * 5, 20, 20);
        r->addTapListener([](const TapEvent&) { return true; });
        if (i % 5 == 0)
            engine.tweens().to(r, {.x = 300.0, .rotation = 45.0, .time = 700, .transition = easing::continuousLoop,
                                   .iterations = 0, .tag = "scene"});
    }
    int ticks = 0, frames = 0, polls = 0;
    // The delays run from 15 to 78 ms. The closing 0 makes the timers repeat: ten single shots
    // could never pass 300 ticks.
    for (int k = 0; k < 10; ++k) engine.timers().after(15 + k * 7, [&](const TimerEvent&) { ++ticks; }, 0);
    engine.addFrameListener([&](const FrameEvent&) { ++frames; });
    engine.addServicePoll([&] { ++polls; });
    // This second lets every timer fire and the 700 ms tweens pass their first end, so storage
    // that grows on first use has grown before counting starts.
    engine.advance(1000);

    long before = test::allocationCount();
    engine.advance(5000);
    EXPECT_EQ(test::allocationCount() - before, 0);
    EXPECT_GT(ticks, 300);
    EXPECT_EQ(frames, polls);
    EXPECT_GT(walker.drawn, 0);
}
