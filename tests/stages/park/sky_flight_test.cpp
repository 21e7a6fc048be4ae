// The clear ending's sky flight, whose steps share names: the pause protocol holds every pending
// step and the flight goes on where it stood; a skip leaves the sky under the result and nothing
// of it plays on. The money's five one-off timers, made in one moment, are held by a pause too.
#include "park_world.h"

#include "engine/core/engine.h"
#include "engine/host/display_query.h"
#include "game/app.h"
#include "game/models/ending.h"

#include <gtest/gtest.h>

namespace {

using park_test::kFrame;
using park_test::World;
using namespace game::park;

constexpr double kFlightStart = kTakeOff + kRise;  // from the third balloon

// The three balloons tied, the last one now.
void tieThree(World& w) {
    w.gatherBalloons();
    for (auto key : {"baloon1", "baloon2", "baloon3"}) {
        ASSERT_TRUE(w.tie(key));
        w.advance(200);
    }
}

// The sky's mascot, made at the flight's start.
bool skyMascotShows(World& w, const std::string& name) {
    auto sky = w.parkScene()->skyLayer();
    if (!sky || sky->children().empty()) return false;
    auto all = eng::visibleObjects(*w.host->engine().root());
    for (const auto& v : all)
        if (v.object->name == name && v.object->parent() && v.object->parent()->parent() &&
            v.object->parent()->parent()->parent() == sky.get())
            return true;
    return false;
}

TEST(ParkSkyFlight, APauseHoldsEveryPendingStepAndTheFlightGoesOn) {
    World w;
    w.playPark();
    tieThree(w);
    // 13.5 s into the flight: the body holds on; the steps at 14.3 s and later, four of them
    // under one name, are pending.
    w.advance(kFlightStart - 200 + 13500);
    ASSERT_TRUE(skyMascotShows(w, "kigurumi_balloon_7_karada"));
    w.parkScene()->pauseAnimation();
    EXPECT_FALSE(w.soundPlaysWithin(20000));
    EXPECT_TRUE(skyMascotShows(w, "kigurumi_balloon_7_karada"));
    EXPECT_EQ(w.overlay(), "");
    w.parkScene()->resumeAnimation();
    w.advance(800 + 2 * kFrame);
    EXPECT_TRUE(skyMascotShows(w, "kigurumi_balloon_8"));
    // The rest of the ending as if no time had passed in between.
    w.advance(park_test::kClearEnd - kFlightStart - 14300 - 400);
    EXPECT_EQ(w.overlay(), "");
    w.advance(400 + 4 * kFrame);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_TRUE(w.stage().stageData.value("cleared", false));
}

TEST(ParkSkyFlight, ASkipLeavesTheSkyUnderTheResultAndNothingOfItRuns) {
    World w;
    w.playPark();
    w.stage().endings.at(1)->setUnlockedForDebug(true);
    tieThree(w);
    w.advance(kFlightStart + 12500);
    ASSERT_TRUE(w.tapSkip());
    ASSERT_EQ(w.overlay(), World::kResult);
    w.advance(1100);
    EXPECT_FALSE(w.soundPlaysWithin(15000));
    EXPECT_FALSE(w.parkScene()->skyLayer()->children().empty());  // until the scene hides
    EXPECT_FALSE(w.stage().stageData.value("cleared", false));
}

TEST(ParkMoney, APauseHoldsAllFiveOneOffTimersOfTheStall) {
    World w;
    w.playPark();
    w.look(-640);
    ASSERT_TRUE(w.drop("money", {1090 - 640, 400}));
    w.advance(500);
    w.parkScene()->pauseAnimation();
    w.advance(6000);
    EXPECT_TRUE(w.shows("彼女", "ice_buy_1"));
    EXPECT_EQ(w.slotOf("ice"), -1);
    w.parkScene()->resumeAnimation();
    w.advance(kMoneyScene - 500 + 2 * kFrame);
    EXPECT_GE(w.slotOf("ice"), 0);
    EXPECT_TRUE(w.shows("屋台", "ice_yatai_ice_soldout"));
}

} // namespace
