// The three endings of gomibako1, each played from the stage list through the download, at the
// times their sequences take; taps that come while an ending runs; replays and skips.
#include "gomibako1_world.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/ending.h"
#include "game/models/tutorial.h"
#include "game/scenes/stage_visit.h"
#include "game/shell/shell.h"

#include <gtest/gtest.h>

namespace {

using gomibako1_test::World;
constexpr double kFrame = 1000.0 / 60;

// How each ending is reached and when its result opens (ms after the tap).
struct EndingCase {
    int ending;
    const char* result;
    double at;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << "ending " << c.ending; }

class EndingRoad : public ::testing::TestWithParam<EndingCase> {};

// Taps the trigger of ending n: the small can's rectangle, or the medium or big can's picture.
void tapCan(World& w, int n) {
    if (n == 1) return w.tap(304, 438);
    auto can = w.layer().picture(n == 2 ? "ゴミ箱中" : "ゴミ箱大", "normal");
    ASSERT_TRUE(w.tapCentre(can));
}

TEST_P(EndingRoad, FromTheStageListTheEndingOpensItsResultThenTellsTheModel) {
    const auto& c = GetParam();
    World w;
    ASSERT_TRUE(w.enterFromStageList());
    EXPECT_TRUE(w.stage().isDownloaded());
    ASSERT_TRUE(w.skipShown());  // the prologue's skip shows on the first play too
    w.skipPrologue();
    ASSERT_EQ(w.layer().shows(), 1);
    const auto dog = w.scene()->visit()->timer(game::gomibako1::StageLayer::kDog);
    ASSERT_TRUE(dog);
    tapCan(w, c.ending);
    // Taps on the cans while the ending runs reach nothing.
    for (int other = 1; other <= 3; ++other) tapCan(w, other);
    w.advance(c.at - 3 * kFrame - 20);
    // The dog hops on through ending 3; the other two endings stop it at their start.
    EXPECT_EQ(w.host->engine().timers().isPending(*dog), c.ending == 3);
    EXPECT_EQ(w.overlay(), "");
    w.advance(40);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", c.result}, {"ending", c.ending}}));
    // The model heard of it once, with the overlay already up.
    EXPECT_EQ(w.overlayAtUnlock(), std::vector<std::string>{World::kResult});
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(w.stage().isUnlockedEnding(n), n == c.ending) << n;
    EXPECT_EQ(w.stage().stageData.value("cleared", false), c.ending == 1);
    // The overlay's hook cancelled every timer of the stage, the dog's too.
    EXPECT_FALSE(w.host->engine().timers().isPending(*dog));
}

INSTANTIATE_TEST_SUITE_P(Gomibako1, EndingRoad,
                         ::testing::Values(EndingCase{1, "clear", 16400}, EndingCase{2, "miss", 12200},
                                           EndingCase{3, "miss", 13350}),
                         [](const auto& info) { return "Ending" + std::to_string(info.param.ending); });

// A replay of each ending over the collection.
class EndingReplay : public ::testing::TestWithParam<EndingCase> {};

TEST_P(EndingReplay, PlaysTheEndingAloneUnlocksNothingAndHidesItself) {
    const auto& c = GetParam();
    World w;
    w.retry();
    for (int n = 1; n <= 3; ++n) w.stage().endings.at(n)->setUnlockedForDebug(n == c.ending);
    w.replay(c.ending);
    ASSERT_EQ(w.overlay(), World::kScene);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_TRUE(w.layer().showAnimOnly());
    EXPECT_EQ(w.scene()->prologue(), nullptr);
    EXPECT_TRUE(w.skipShown());  // the collection replays seen endings only
    w.advance(c.at + 40);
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
    ASSERT_TRUE(w.skipShown());
    ASSERT_TRUE(w.tapSkip());
    w.advance(20);
    EXPECT_EQ(w.overlay(), "");
    EXPECT_EQ(w.composer().getScene(World::kResult), nullptr);
    EXPECT_EQ(w.collection()->resumes, 1);
}

INSTANTIATE_TEST_SUITE_P(Gomibako1, EndingReplay,
                         ::testing::Values(EndingCase{1, "clear", 16400}, EndingCase{2, "miss", 12200},
                                           EndingCase{3, "miss", 13350}),
                         [](const auto& info) { return "Ending" + std::to_string(info.param.ending); });

TEST(Gomibako1Skip, ASeenEndingSkipsToItsResultWithoutTellingTheModelAgain) {
    World w;
    w.retry();
    w.closeSurvey();
    w.stage().endings.at(1)->setUnlockedForDebug(true);  // seen, yet the stage not cleared
    w.tap(304, 438);
    w.advance(3000);
    ASSERT_TRUE(w.skipShown());
    ASSERT_TRUE(w.tapSkip());
    EXPECT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams()["result"], "clear");
    EXPECT_FALSE(w.stage().stageData.value("cleared", false));
    EXPECT_TRUE(w.overlayAtUnlock().empty());
    // Nothing of the ending runs on: no second opening.
    w.advance(15000);
    EXPECT_EQ(w.overlay(), World::kResult);
    EXPECT_FALSE(w.stage().stageData.value("cleared", false));
}

TEST(Gomibako1Result, TheResultOpensThroughTheSceneChangeWrapperWhichHidesTheExitPopupFirst) {
    World w;
    w.retry();
    w.closeSurvey();
    ASSERT_TRUE(w.tapCentre(w.layer().picture("ゴミ箱中", "normal")));
    auto& exitPopup = *w.host->app().shell().exitPopup;
    exitPopup.show();  // the back key during the ending
    ASSERT_TRUE(exitPopup.isVisible());
    w.advance(12200 + 40);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_FALSE(exitPopup.isVisible());
}

TEST(Gomibako1Entry, ARetryGoesStraightToTheStageWithoutThePrologue) {
    World w;
    w.retry();
    w.advance(World::kSettle);
    ASSERT_NE(w.scene(), nullptr);
    EXPECT_EQ(w.scene()->prologue(), nullptr);
    EXPECT_FALSE(w.scene()->views().count("prologueLayer"));
    EXPECT_TRUE(w.layer().layer()->isVisible);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/1normal.mp3");
    EXPECT_FALSE(w.skipShown());
    // The survey tutorial covers the cans until it is closed.
    ASSERT_TRUE(w.sees("ui/tutorial/popup1.png"));
    w.tap(304, 438);
    EXPECT_EQ(w.overlay(), "");
    EXPECT_FALSE(w.scene()->visit()->ending());
    w.closeSurvey();
    EXPECT_TRUE(w.stage().tutorial.isCleared("survey"));
    w.tap(304, 438);
    EXPECT_EQ(w.scene()->visit()->ending(), 1);
}

} // namespace
