// The moving beach: the passers-by's timetable, the background's scroll, the swimmers, the stop
// that freezes only what stands on the beach, and the hold that no resume of all tweens lets go.
#include "sea2_world.h"

#include "game/stages/sea2/timings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using game::sea2::kEnterX;
using game::sea2::kLeaveX;
using sea2_test::World;

// Where a passer-by of the timetable should be after t ms of play.
double expectedX(const char* key, double t) {
    for (const auto& p : game::sea2::timetable()) {
        if (std::string(p.key) != key) continue;
        const double cross = p.stands ? game::sea2::kStandCross : game::sea2::kWalkerCross;
        const double done = std::clamp((t - p.startsAfter) / cross, 0.0, 1.0);
        return kEnterX + (kLeaveX - kEnterX) * done;
    }
    ADD_FAILURE() << "no passer-by " << key;
    return 0;
}

struct At {
    double t;
    const char* key;
};

TEST(Sea2Beach, PassersByCrossByTheirTimetableAndStayGone) {
    World w;
    w.play();
    const At cases[] = {
        {2000, "モブ1"},
        {6000, "モブ1"},
        {6000, "お弁当_グループ"},
        {10000, "釣りおじさん_グループ"},
        {12000, "バーベキュー_グループ"},
        {16000, "お弁当_グループ"},
        {19000, "バーベキュー_グループ"},
        {21500, "モブ1"},
        {23000, "モブ2"},
        {23500, "釣りおじさん_グループ"},
    };
    for (const auto& c : cases) {
        w.advanceTo(c.t);
        EXPECT_NEAR(w.object(c.key)->x, expectedX(c.key, w.playTime()), 3) << c.key << " at " << c.t;
    }
    EXPECT_EQ(w.object("モブ1")->x, kLeaveX);
    EXPECT_EQ(w.object("モブ3")->x, kEnterX); // its turn at 27 s
}

TEST(Sea2Beach, TheBackgroundScrollsAndJumpsBackAndTheSwimmersReachTheirPlaces) {
    World w;
    w.play();
    w.advanceTo(7500);
    EXPECT_NEAR(w.scene()->bgLayer()->x, -640, 2);
    w.advanceTo(8100);
    EXPECT_NEAR(w.object("魚")->x, 0, 1);
    EXPECT_NEAR(w.object("ふぐ")->x, -300, 1);
    w.advanceTo(15100);
    EXPECT_NEAR(w.object("ふぐ")->x, 0, 1);
    EXPECT_TRUE(w.object("魚")->isVisible);
    w.advanceTo(15000 + 3750);
    EXPECT_NEAR(w.scene()->bgLayer()->x, -320, 2); // back at 0 at 15 s, a quarter on
    for (const char* hidden : {"彼氏のボート", "彼女が釣りをする時のイルカ"})
        for (std::size_t i = 0; i < w.layer().group(hidden).group()->numChildren(); ++i)
            EXPECT_FALSE(w.layer().group(hidden).group()->child(i)->isVisible) << hidden;
}

TEST(Sea2Beach, StoppingTheBeachFreezesWhatStandsWhileWalkersWalkOn) {
    World w;
    w.play();
    w.advanceTo(11000);
    auto& beach = w.layer().beach();
    beach.stopBg();
    const double lunch = w.object("お弁当_グループ")->x, fisherman = w.object("釣りおじさん_グループ")->x;
    const double bg = w.scene()->bgLayer()->x;
    w.host->advance(3000); // the barbecue's start at 13 s waits too
    EXPECT_EQ(w.object("お弁当_グループ")->x, lunch);
    EXPECT_EQ(w.object("バーベキュー_グループ")->x, kEnterX);
    EXPECT_EQ(w.scene()->bgLayer()->x, bg);
    EXPECT_LT(w.object("釣りおじさん_グループ")->x, fisherman);
    beach.resumeBg();
    w.host->advance(500);
    EXPECT_LT(w.object("お弁当_グループ")->x, lunch);
    EXPECT_LT(w.scene()->bgLayer()->x, bg);
}

// The item popup gives back only what it paused: a stopped beach stays stopped.
TEST(Sea2Beach, AnItemPopupClosingLeavesAStoppedBeachStopped) {
    World w;
    w.play();
    w.advanceTo(16000);
    w.layer().beach().stopBg();
    const double bbq = w.object("バーベキュー_グループ")->x, bg = w.scene()->bgLayer()->x;
    ASSERT_TRUE(w.tapOn(w.object("肉")));
    ASSERT_TRUE(w.closeItemPopup());
    w.host->advance(1000);
    EXPECT_EQ(w.object("バーベキュー_グループ")->x, bbq);
    EXPECT_EQ(w.scene()->bgLayer()->x, bg);
    EXPECT_EQ(w.slotOf("meat"), 0);
}

TEST(Sea2Beach, TheHoldKeepsEveryPasserByWhereItIsThroughAnyResume) {
    World w;
    w.play();
    w.advanceTo(15000);
    auto& tweens = w.host->engine().tweens();
    auto& beach = w.layer().beach();
    beach.stayChara();
    // One walking now that something pauses and resumes stops again.
    tweens.pauseTarget(w.object("釣りおじさん_グループ"));
    tweens.resumeAll();
    const double fisherman = w.object("釣りおじさん_グループ")->x;
    // What stands, stopped and then resumed by everything, stops again too.
    beach.stopBg();
    tweens.resumeAll();
    const double bbq = w.object("バーベキュー_グループ")->x;
    w.advanceTo(22000); // past モブ2's start
    EXPECT_EQ(w.object("釣りおじさん_グループ")->x, fisherman);
    EXPECT_EQ(w.object("バーベキュー_グループ")->x, bbq);
    EXPECT_EQ(w.object("モブ2")->x, kEnterX);
    // Neither does an item popup's close let them go.
    ASSERT_TRUE(w.tapOn(w.object("コーン")));
    ASSERT_TRUE(w.closeItemPopup());
    w.host->advance(1000);
    EXPECT_EQ(w.object("モブ2")->x, kEnterX);
    EXPECT_EQ(w.object("バーベキュー_グループ")->x, bbq);
    EXPECT_TRUE(beach.stopedBg());
}

} // namespace
