// The three endings of takeuma at the times their sequences take, from the park of a retry:
// the clear on stilts, the gardener from any state, the ball at the tree by a drop or a tap;
// their results, the unlock after each overlay, replays and skips.
#include "takeuma_world.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/ending.h"
#include "game/scenes/stage_visit.h"

#include <gtest/gtest.h>

namespace {

using takeuma_test::kFrame;
using takeuma_test::World;

// From the decisive act to the result overlay: the clear's step list, the gardener's "jiko",
// and the heroine's "shoot" with its impact break and the wait after it.
constexpr double kClearLength = 14000, kGardenerLength = 5000, kBallLength = 4000 + 3000 + 1500;
// The boyfriend's drop area, where her walk has left it by then.
constexpr eng::Point kKareshiSpot{230, 330};
constexpr double kSheWalkedOff = 5000;

bool ended(World& w, int n) { return w.scene()->ending() == n; }

void expectResultAt(World& w, double length, const char* result, int n) {
    w.advance(length - 3 * kFrame);
    EXPECT_EQ(w.overlay(), "");
    EXPECT_TRUE(w.unlocks().empty());
    w.advance(4 * kFrame);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", result}, {"ending", n}}));
    EXPECT_EQ(w.overlayAtUnlock(), std::vector<std::string>{World::kResult});
}

TEST(TakeumaClear, OnStiltsATapOnTheBoyfriendPokesHimOutAndClearsFourteenSecondsLater) {
    World w;
    w.park();
    ASSERT_TRUE(w.takeStilts());
    ASSERT_TRUE(w.dropOnHer(w.layer().stilts()));
    w.advance(kFrame);
    ASSERT_EQ(w.layer().state(), "takeuma");
    EXPECT_FALSE(w.holds(w.layer().stilts()));
    w.tapArea("kareshi");
    ASSERT_TRUE(ended(w, 1));
    EXPECT_FALSE(w.scene()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.scene()->menuList()->group()->isVisible);
    w.advance(600);
    EXPECT_EQ(w.contentX(), 0);
    EXPECT_TRUE(w.layer().scrollView()->isLocked(""));
    w.tapArea("niwashi");  // the skip's blocker takes it: no other ending
    expectResultAt(w, kClearLength - 600, "clear", 1);
    EXPECT_TRUE(w.stage().stageData.value("cleared", false));
    EXPECT_TRUE(w.stage().isUnlockedEnding(1));
    EXPECT_FALSE(w.stage().isUnlockedEnding(2));
}

TEST(TakeumaClear, TheDustPuffsLeaveTheLayerOnceFaded) {
    World w;
    w.park();
    ASSERT_TRUE(w.takeStilts());
    ASSERT_TRUE(w.dropOnHer(w.layer().stilts()));
    w.advance(kFrame);
    const auto before = w.layer().layer()->numChildren();
    w.tapArea("kareshi");
    w.advance(4300);  // the first pokes' puffs are out
    EXPECT_GT(w.layer().layer()->numChildren(), before);
    w.advance(1500);  // five puffs so far, all faded
    EXPECT_EQ(w.layer().layer()->numChildren(), before);
}

// The gardener ends the stage whatever the heroine carries.
class TakeumaGardener : public ::testing::TestWithParam<const char*> {};

TEST_P(TakeumaGardener, TheGardenerTappedOnTheRightScreenEndsInTheMissOfJiko) {
    const std::string carries = GetParam();
    World w;
    w.park();
    if (carries == "takeuma") {
        ASSERT_TRUE(w.takeStilts());
        ASSERT_TRUE(w.dropOnHer(w.layer().stilts()));
    } else if (carries == "soccer") {
        ASSERT_TRUE(w.takeBall());
        ASSERT_TRUE(w.dropOnHer(w.layer().ball()));
    }
    w.advance(kFrame);
    ASSERT_EQ(w.layer().state(), carries);
    w.showRightScreen();
    w.tapArea("niwashi");
    ASSERT_TRUE(ended(w, 2));
    EXPECT_FALSE(w.scene()->itemList()->group()->isVisible);
    expectResultAt(w, kGardenerLength, "miss", 2);
    EXPECT_TRUE(w.stage().isUnlockedEnding(2));
    EXPECT_FALSE(w.stage().stageData.value("cleared", false));
    EXPECT_EQ(w.contentX(), -game::kit::W);
}

INSTANTIATE_TEST_SUITE_P(Takeuma, TakeumaGardener, ::testing::Values("normal", "takeuma", "soccer"),
                         [](const auto& info) { return std::string(info.param); });

TEST(TakeumaBall, TheBallDroppedOnTheBoyfriendEndsAfterShootItsBreakAndAWait) {
    World w;
    w.park();
    ASSERT_TRUE(w.takeBall());
    w.advance(kSheWalkedOff);
    ASSERT_TRUE(w.drop(w.layer().ball(), kKareshiSpot));
    w.advance(kFrame);
    ASSERT_TRUE(ended(w, 3));
    EXPECT_FALSE(w.holds(w.layer().ball()));
    EXPECT_EQ(w.layer().state(), "normal");
    expectResultAt(w, kBallLength, "miss", 3);
    EXPECT_TRUE(w.stage().isUnlockedEnding(3));
    EXPECT_FALSE(w.stage().stageData.value("cleared", false));
}

TEST(TakeumaBall, WithTheBallInHerHandsATapOnTheBoyfriendEndsTheSameWay) {
    World w;
    w.park();
    ASSERT_TRUE(w.takeBall());
    ASSERT_TRUE(w.dropOnHer(w.layer().ball()));
    w.advance(kFrame);
    ASSERT_EQ(w.layer().state(), "soccer");
    w.tapArea("kareshi");
    ASSERT_TRUE(ended(w, 3));
    expectResultAt(w, kBallLength, "miss", 3);
}

TEST(TakeumaBall, TheImpactFlashesForThreeSecondsAndGoes) {
    World w;
    w.park();
    ASSERT_TRUE(w.takeBall());
    w.advance(kSheWalkedOff);
    ASSERT_TRUE(w.drop(w.layer().ball(), kKareshiSpot));
    w.advance(2000 + 5 * kFrame);  // past "ball_hit"
    ASSERT_TRUE(w.scene()->views().count("gekitotsuAnim"));
    EXPECT_TRUE(w.sees("2/syougeki_1.png") || w.sees("2/syougeki_2.png"));
    EXPECT_EQ(w.contentX(), 0);
    w.advance(3000);
    EXPECT_FALSE(w.scene()->views().count("gekitotsuAnim"));
    EXPECT_FALSE(w.sees("2/syougeki_1.png"));
}

// A skip of a seen ending closes it as its natural end does: the overlay (ending 3's 1500 ms
// after the skip), then the unlock once more.
struct SkipCase {
    int ending;
    double resultAfter;
    const char* result;
};

class TakeumaSkip : public ::testing::TestWithParam<SkipCase> {};

void startEnding(World& w, int n) {
    if (n == 1) {
        ASSERT_TRUE(w.takeStilts());
        ASSERT_TRUE(w.dropOnHer(w.layer().stilts()));
        w.advance(kFrame);
        w.tapArea("kareshi");
    } else if (n == 2) {
        w.showRightScreen();
        w.tapArea("niwashi");
    } else {
        ASSERT_TRUE(w.takeBall());
        w.advance(kSheWalkedOff);
        ASSERT_TRUE(w.drop(w.layer().ball(), kKareshiSpot));
        w.advance(kFrame);
    }
}

TEST_P(TakeumaSkip, ASeenEndingSkipsToItsNaturalCloseAndUnlocksAgain) {
    const auto& c = GetParam();
    World w;
    w.park();
    w.stage().endings.at(c.ending)->setUnlockedForDebug(true);
    startEnding(w, c.ending);
    ASSERT_TRUE(ended(w, c.ending));
    w.advance(2500);  // ending 3: in the impact break
    ASSERT_TRUE(w.skipShown());
    ASSERT_TRUE(w.tapSkip());
    if (c.ending == 3) {
        // The impact stays as it froze until the overlay covers it.
        EXPECT_TRUE(w.scene()->views().count("gekitotsuAnim"));
    }
    w.advance(c.resultAfter + 3 * kFrame);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", c.result}, {"ending", c.ending}}));
    // The ending was seen before, so the model hears nothing new; the call is made all the same.
    EXPECT_TRUE(w.scene()->visit()->done(game::EndingStep::Unlock));
    EXPECT_EQ(w.stage().stageData.value("cleared", false), c.ending == 1);
}

INSTANTIATE_TEST_SUITE_P(Takeuma, TakeumaSkip,
                         ::testing::Values(SkipCase{1, 0, "clear"}, SkipCase{2, 0, "miss"}, SkipCase{3, 1500, "miss"}),
                         [](const auto& info) { return "Ending" + std::to_string(info.param.ending); });

TEST(TakeumaSkip, AnEndingNotSeenYetShowsNoSkipButBlocksTaps) {
    World w;
    w.park();
    w.showRightScreen();
    w.tapArea("niwashi");
    ASSERT_TRUE(ended(w, 2));
    EXPECT_FALSE(w.skipShown());
}

// A replay of each ending over the collection.
struct ReplayCase {
    int ending;
    double length;  // ending 3 without the wait after "shoot"
};

class TakeumaReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(TakeumaReplay, PlaysTheEndingAloneUnlocksNothingAndHidesItself) {
    const auto& c = GetParam();
    World w;
    w.retry();
    w.stage().endings.at(c.ending)->setUnlockedForDebug(true);
    w.replay(c.ending);
    ASSERT_EQ(w.overlay(), World::kScene);
    EXPECT_EQ(w.scene()->prologue(), nullptr);
    EXPECT_EQ(w.layer().shows(), 0);
    w.advance(2 * kFrame);
    EXPECT_TRUE(w.skipShown());
    EXPECT_FALSE(w.scene()->itemList()->group()->isVisible);
    w.advance(c.length - 5 * kFrame);
    EXPECT_EQ(w.overlay(), World::kScene);
    w.advance(6 * kFrame);
    EXPECT_EQ(w.overlay(), "");
    EXPECT_EQ(w.composer().getScene(World::kResult), nullptr);
    EXPECT_TRUE(w.overlayAtUnlock().empty());
    EXPECT_FALSE(w.stage().stageData.value("cleared", false));
    ASSERT_NE(w.collection(), nullptr);
    EXPECT_EQ(w.collection()->resumes, 1);
}

TEST_P(TakeumaReplay, ASkippedReplayHidesAtOnce) {
    const auto& c = GetParam();
    World w;
    w.retry();
    w.stage().endings.at(c.ending)->setUnlockedForDebug(true);
    w.replay(c.ending);
    w.advance(500);
    ASSERT_TRUE(w.tapSkip());
    w.advance(3 * kFrame);
    EXPECT_EQ(w.overlay(), "");
    EXPECT_EQ(w.composer().getScene(World::kResult), nullptr);
    EXPECT_EQ(w.collection()->resumes, 1);
}

INSTANTIATE_TEST_SUITE_P(Takeuma, TakeumaReplay,
                         ::testing::Values(ReplayCase{1, kClearLength}, ReplayCase{2, kGardenerLength},
                                           ReplayCase{3, kBallLength - 1500}),
                         [](const auto& info) { return "Ending" + std::to_string(info.param.ending); });

} // namespace
