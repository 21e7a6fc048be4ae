// Ending 3 from play: the left cord plugged in, then the fan; the window crash and what follows
// play as two skeletons one after the other, and the result opens 1500 ms after the second ends.
// The cord's tap and the sneeze are taken, so one touch never reaches what lies below them.
#include "store_world.h"

#include "engine/core/engine.h"
#include "engine/display/transform.h"
#include "game/app.h"
#include "game/models/ending.h"
#include "game/stages/depart/endings.h"

#include <gtest/gtest.h>

namespace {

using store_test::kFrame;
using store_test::World;

void plugLeftCord(World& w) {
    w.look(0);
    w.tap(w.centreOf(w.first().leftCord()));
    w.advance(1000 + 4 * kFrame);  // the view's scroll to its left end
}

bool tapFan(World& w) { return w.tapCentre(w.first().groups().object("扇風機")); }

TEST(StoreFan, WithoutTheLeftCordTheFanDoesNothingAnyNumberOfTimes) {
    World w;
    w.open();
    w.look(0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(tapFan(w));
        w.advance(2000 + 4 * kFrame);
    }
    EXPECT_FALSE(w.store()->ending().has_value());
    EXPECT_FALSE(w.store()->tapFilter()->isBlocking());
}

TEST(StoreFan, TheFanWithTheLeftCordInBlowsThemAwayAndTheResultWaitsForBothSkeletons) {
    World w;
    w.open();
    plugLeftCord(w);
    EXPECT_TRUE(w.first().leftCordOn());
    EXPECT_DOUBLE_EQ(w.scrollX(), 0);
    ASSERT_TRUE(tapFan(w));
    ASSERT_TRUE(w.ended(3));
    auto mado = w.first().madoWareru();
    auto baibai = w.first().baibaikin();
    ASSERT_TRUE(w.advanceUntil([&] { return mado->isAnimationStarted(); }, 8000));
    EXPECT_FALSE(baibai->isAnimationStarted());
    ASSERT_TRUE(w.advanceUntil([&] { return baibai->isAnimationStarted(); }, 5000));
    EXPECT_FALSE(mado->isAnimationStarted());
    ASSERT_TRUE(w.advanceUntil([&] { return !baibai->isAnimationStarted(); }, 6000));
    const double end = w.now();
    w.expectResultAt(3, end, game::depart::kFanAfterSkeletons);
}

TEST(StoreFan, ASkipDuringTheCrashStopsBothSkeletonsAndOpensTheResult) {
    World w;
    w.stage().endings.at(3)->setUnlockedForDebug(true);
    w.open();
    plugLeftCord(w);
    ASSERT_TRUE(tapFan(w));
    auto mado = w.first().madoWareru();
    ASSERT_TRUE(w.advanceUntil([&] { return mado->isAnimationStarted(); }, 8000));
    w.advance(500 + 4 * kFrame);  // the black cover fades out over the crash
    ASSERT_TRUE(w.tapSkip());
    w.advance(2 * kFrame);
    EXPECT_FALSE(mado->isAnimationStarted());
    EXPECT_FALSE(w.first().baibaikin()->isAnimationStarted());
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "miss"}, {"ending", 3}}));
    w.advance(8000);
    EXPECT_FALSE(w.first().baibaikin()->isAnimationStarted());
    EXPECT_TRUE(w.unlocks().empty());
}

// A probe under a tap target hears what the target lets through.
int tapsBelow(World& w, eng::Ref<eng::DisplayObject> target) {
    auto content = w.first().scrollView()->content();
    const auto at = w.centreOf(target);
    auto local = eng::contentToLocal(*content, at);
    auto probe = w.host->app().engine().display().newRect(content, local.x, local.y, 10, 10);
    probe->isHitTestable = true;
    probe->alpha = 0;
    content->insertAt(0, probe);  // beneath everything of the floor
    auto heard = std::make_shared<int>(0);
    probe->addTapListener([heard](const eng::TapEvent&) {
        ++*heard;
        return true;
    });
    w.tap(at);
    return *heard;
}

TEST(StoreFan, TheLeftCordsTapAndTheSneezeGoNoFurther) {
    World w;
    w.open();
    w.look(0);
    EXPECT_EQ(tapsBelow(w, w.first().leftCord()), 0);
    EXPECT_TRUE(w.first().leftCordOn());
    w.advance(1200);
    EXPECT_EQ(tapsBelow(w, w.first().groups().object("彼氏")), 0);
    EXPECT_FALSE(w.store()->ending().has_value());
}

TEST(StoreFan, TheReplayPlaysTheFanAtOnceAndHandsBackAfterTheSkeletons) {
    World w;
    w.replay(3);
    ASSERT_TRUE(w.ended(3));
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay().empty(); }, 20000));
    EXPECT_TRUE(w.unlocks().empty());
    EXPECT_EQ(w.resultParams(), eng::SceneParams());
}

} // namespace
