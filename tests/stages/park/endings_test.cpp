// The park's four endings: each reached by its decisive act, its result opened at the time its
// steps take, then the model told once; taps during an ending reach nothing; replays unlock
// nothing and hand back to the collection; a skip of a seen ending opens the result at once.
#include "park_world.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/ending.h"
#include "game/scenes/stage_visit.h"

#include <gtest/gtest.h>

namespace {

using park_test::kFrame;
using park_test::World;

struct EndingCase {
    int ending;
    const char* result;
    double at;  // ms from the decisive act to the result
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << "ending " << c.ending; }

const EndingCase kEndings[] = {
    {1, "clear", park_test::kClearEnd},
    {2, "miss", game::park::kBoyEnd},
    {3, "miss", game::park::kMascotEnd},
    {4, "miss", game::park::kRopeEnd},
};

// Plays up to the decisive act of ending n (the third balloon for the clear ending).
void decisiveAct(World& w, int n) {
    switch (n) {
    case 1:
        w.gatherBalloons();
        ASSERT_TRUE(w.tie("baloon1"));
        w.advance(200);
        ASSERT_TRUE(w.tie("baloon2"));
        w.advance(200);
        ASSERT_TRUE(w.tie("baloon3"));
        break;
    case 2: ASSERT_TRUE(w.tapArea("boy")); break;
    case 3:
        w.takeLooseBalloon();
        ASSERT_TRUE(w.drop("baloon1", {420, 380}));
        break;
    case 4:
        ASSERT_TRUE(w.tapArea("nawa"));
        w.closeItemPopup();
        w.look(0);
        ASSERT_TRUE(w.drop("nawa", {230, 380}));
        break;
    }
}

// The balloon lifts the female mascot's head off: the head's picture flies to y -200 and so off
// the top of the screen, where it stays.
TEST(ParkMascot, TheBalloonCarriesHerHeadOffTheScreen) {
    World w;
    w.playPark();
    decisiveAct(w, 3);
    ASSERT_EQ(w.parkScene()->ending(), 3);
    auto head = w.layer().picture("着ぐるみ女頭", "kigurumi2_balloon_4_balloon");
    w.advance(4800 + 2 * kFrame);
    ASSERT_TRUE(head->isVisible);
    EXPECT_GT(World::centreOf(head).y, 0) << "on the screen before it comes off";
    w.advance(800 + 4 * kFrame);
    EXPECT_DOUBLE_EQ(head->y, -200);
    EXPECT_LT(World::centreOf(head).y, 0) << "gone above the screen";
}

class EndingRoad : public ::testing::TestWithParam<EndingCase> {};

TEST_P(EndingRoad, TheActOpensTheResultAtItsTimeThenTellsTheModelOnce) {
    const auto& c = GetParam();
    World w;
    w.playPark();
    decisiveAct(w, c.ending);
    ASSERT_EQ(w.parkScene()->ending(), c.ending);
    EXPECT_FALSE(w.parkScene()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.parkScene()->menuList()->group()->isVisible);
    // Taps on the other triggers while the ending runs reach nothing.
    w.tapArea("boy");
    w.tapArea("kigurumi");
    w.advance(c.at - 300);
    EXPECT_EQ(w.overlay(), "");
    w.advance(300 + 4 * kFrame);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", c.result}, {"ending", c.ending}}));
    EXPECT_EQ(w.overlayAtUnlock(), std::vector<std::string>{World::kResult});
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(w.stage().isUnlockedEnding(n), n == c.ending) << n;
    EXPECT_EQ(w.stage().stageData.value("cleared", false), c.ending == 1);
    // The overlay's hook cancelled the park's timers: nothing of the stage runs on under it.
    EXPECT_EQ(w.parkScene()->visit()->timers().pauseAll().size(), 0u);
    w.advance(20000);
    EXPECT_EQ(w.overlayAtUnlock().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Park, EndingRoad, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return "Ending" + std::to_string(info.param.ending); });

class EndingReplay : public ::testing::TestWithParam<EndingCase> {};

TEST_P(EndingReplay, PlaysTheEndingAloneUnlocksNothingAndHidesItself) {
    const auto& c = GetParam();
    World w;
    w.retry();
    w.stage().endings.at(c.ending)->setUnlockedForDebug(true);
    w.replay(c.ending);
    ASSERT_EQ(w.overlay(), World::kScene);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_TRUE(w.layer().showAnimOnly());
    EXPECT_GE(w.layer().balloonCount, 3);
    EXPECT_TRUE(w.skipShown());
    // The replay runs from its act, so it ends as long after its start as in play (the clear
    // ending's tying adds nothing before its take-off).
    w.advance(c.at + 4 * kFrame);
    EXPECT_EQ(w.overlay(), "");
    EXPECT_EQ(w.composer().getScene(World::kResult), nullptr);
    EXPECT_TRUE(w.overlayAtUnlock().empty());
    EXPECT_FALSE(w.stage().stageData.value("cleared", false));
    ASSERT_NE(w.collection(), nullptr);
    EXPECT_EQ(w.collection()->resumes, 1);
}

TEST_P(EndingReplay, ASkippedReplayHidesAtOnce) {
    const auto& c = GetParam();
    World w;
    w.retry();
    w.stage().endings.at(c.ending)->setUnlockedForDebug(true);
    w.replay(c.ending);
    w.advance(1000);
    ASSERT_TRUE(w.tapSkip());
    w.advance(20);
    EXPECT_EQ(w.overlay(), "");
    EXPECT_EQ(w.composer().getScene(World::kResult), nullptr);
    EXPECT_EQ(w.collection()->resumes, 1);
}

INSTANTIATE_TEST_SUITE_P(Park, EndingReplay, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return "Ending" + std::to_string(info.param.ending); });

// A seen ending's skip: the result at once, nothing told again, no later step under it.
class EndingSkip : public ::testing::TestWithParam<EndingCase> {};

TEST_P(EndingSkip, OpensTheResultAtOnceAndLeavesNoStepToRun) {
    const auto& c = GetParam();
    World w;
    w.playPark();
    w.stage().endings.at(c.ending)->setUnlockedForDebug(true);
    decisiveAct(w, c.ending);
    w.advance(c.at / 2);
    ASSERT_TRUE(w.skipShown());
    ASSERT_TRUE(w.tapSkip());
    EXPECT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", c.result}, {"ending", c.ending}}));
    EXPECT_TRUE(w.overlayAtUnlock().empty());
    w.advance(1100);  // the one-shots fade out
    // No sound of the ending starts after the skip.
    EXPECT_FALSE(w.soundPlaysWithin(c.at));
    EXPECT_EQ(w.resultParams()["ending"], c.ending);
    EXPECT_TRUE(w.overlayAtUnlock().empty());
    EXPECT_FALSE(w.stage().stageData.value("cleared", false));
}

INSTANTIATE_TEST_SUITE_P(Park, EndingSkip, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return "Ending" + std::to_string(info.param.ending); });

TEST(ParkEntry, ARetryGoesStraightToThePlayWithTheMoneyInTheBar) {
    World w;
    w.playPark();
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_FALSE(w.parkScene()->views().count("prologueLayer"));
    EXPECT_TRUE(w.layer().layer()->isVisible);
    EXPECT_EQ(w.slotOf("money"), 0);
    EXPECT_FALSE(w.skipShown());
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/9yuuenchi.mp3");
    EXPECT_EQ(w.layer().scrollView()->scrollWidth(), 1280);
}

} // namespace
