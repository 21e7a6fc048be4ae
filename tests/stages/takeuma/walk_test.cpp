// The park's mechanics that decide an ending: what the heroine carries (the stilts and the ball
// dropped on her, swapped, dropped where her area and the boyfriend's overlap, dropped
// elsewhere), a tap on the boyfriend with nothing, the items given once, the way into play.
#include "takeuma_world.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/scenes/stage_visit.h"

#include <gtest/gtest.h>

namespace {

using takeuma_test::kFrame;
using takeuma_test::World;

enum class Give { Stilts, Ball };

struct CarryCase {
    const char* name;
    std::vector<Give> drops;  // onto her, in turn
    const char* state;
    bool stiltsInBar, ballInBar;
};

void PrintTo(const CarryCase& c, std::ostream* os) { *os << c.name; }

class TakeumaCarry : public ::testing::TestWithParam<CarryCase> {};

TEST_P(TakeumaCarry, SheCarriesOneThingAtATimeAndTheOtherGoesBackToTheBar) {
    const auto& c = GetParam();
    World w;
    w.park();
    ASSERT_TRUE(w.takeStilts());
    ASSERT_TRUE(w.takeBall());
    for (auto give : c.drops) {
        ASSERT_TRUE(w.dropOnHer(give == Give::Stilts ? w.layer().stilts() : w.layer().ball()));
        w.advance(kFrame);
    }
    EXPECT_EQ(w.layer().state(), c.state);
    EXPECT_EQ(w.holds(w.layer().stilts()), c.stiltsInBar);
    EXPECT_EQ(w.holds(w.layer().ball()), c.ballInBar);
    EXPECT_FALSE(w.sees("ui/item/popup.png"));  // given back without a popup
    EXPECT_FALSE(w.scene()->ending());
    // Her walk shows her state's pictures.
    w.advance(600);
    const std::string shown = c.state == std::string("takeuma") ? "takeuma_aruku_" : "soccer_ball_motu_";
    auto& her = w.layer().group("彼女");
    EXPECT_TRUE(her[shown + "1"]->isVisible || her[shown + "2"]->isVisible);
}

INSTANTIATE_TEST_SUITE_P(
    Takeuma, TakeumaCarry,
    ::testing::Values(CarryCase{"Stilts", {Give::Stilts}, "takeuma", false, true},
                      CarryCase{"Ball", {Give::Ball}, "soccer", true, false},
                      CarryCase{"StiltsThenBall", {Give::Stilts, Give::Ball}, "soccer", true, false},
                      CarryCase{"BallThenStilts", {Give::Ball, Give::Stilts}, "takeuma", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TakeumaDrops, ABallWhereBothAreasLieGoesToHer) {
    World w;
    w.park();
    ASSERT_TRUE(w.takeBall());
    const eng::Point both{300, 420};
    ASSERT_TRUE(w.layer().kareshiArea().isDropped(both.x, both.y));
    const auto her = w.heroineNow();
    ASSERT_TRUE(w.layer().heroineArea().isDropped(both.x + 10, both.y)) << her.x;
    ASSERT_TRUE(w.drop(w.layer().ball(), both));
    w.advance(kFrame);
    EXPECT_EQ(w.layer().state(), "soccer");
    EXPECT_FALSE(w.scene()->ending());
}

TEST(TakeumaDrops, ElsewhereAnItemGoesBackToItsSlot) {
    World w;
    w.park();
    ASSERT_TRUE(w.takeBall());
    w.advance(5000);  // she walked off the boyfriend's side
    ASSERT_TRUE(w.drop(w.layer().ball(), {100, 1000}));
    w.advance(500);
    EXPECT_TRUE(w.holds(w.layer().ball()));
    EXPECT_EQ(w.layer().state(), "normal");
    EXPECT_FALSE(w.scene()->ending());
}

// The drop tests follow the scroll: the same screen point is another place of the park.
TEST(TakeumaDrops, OnTheRightScreenTheBoyfriendsScreenPlaceTakesNothing) {
    World w;
    w.park();
    ASSERT_TRUE(w.takeBall());
    w.advance(5000);
    w.showRightScreen();
    ASSERT_TRUE(w.dragItem(w.slotOf(w.layer().ball()), eng::Point{230, 330}));
    w.advance(500);
    EXPECT_FALSE(w.scene()->ending());
    EXPECT_TRUE(w.holds(w.layer().ball()));
}

TEST(TakeumaBoyfriend, WithNothingSheOnlyGetsAngryAndWalksOnFromWhereHerPacingIs) {
    World w;
    w.park();
    w.advance(3000);
    w.tapArea("kareshi");
    EXPECT_TRUE(w.layer().group("彼女アニメレイヤー")->isVisible);
    EXPECT_FALSE(w.layer().group("彼女")["aruku2_1"]->isVisible);
    EXPECT_FALSE(w.layer().group("彼女")["aruku2_2"]->isVisible);
    // Taps are blocked while she is angry: the ball stays on the grass.
    w.tapArea("soccerBall");
    w.advance(300);
    EXPECT_FALSE(w.holds(w.layer().ball()));
    w.advance(1500);
    EXPECT_FALSE(w.layer().group("彼女アニメレイヤー")->isVisible);
    w.advance(600);
    auto& her = w.layer().group("彼女");
    auto walking = her["aruku2_1"]->isVisible ? her["aruku2_1"] : her["aruku2_2"];
    ASSERT_TRUE(walking->isVisible);
    EXPECT_GT(walking->x, game::takeuma::StageLayer::kWalkFromX + 300);  // about 5.4 s of pacing
    EXPECT_FALSE(w.scene()->ending());
    EXPECT_TRUE(w.unlocks().empty());
    w.tapArea("soccerBall");
    ASSERT_TRUE(w.closeItemPopup());
    EXPECT_TRUE(w.holds(w.layer().ball()));
}

TEST(TakeumaItems, TheChildAndTheBallEachGiveTheirItemOnce) {
    World w;
    w.park();
    ASSERT_TRUE(w.takeStilts());
    ASSERT_TRUE(w.takeBall());
    w.showRightScreen();
    w.tapArea("kodomo");
    w.scrollTo(w.layer().scrollView(), 0, 0);
    w.tapArea("soccerBall");
    w.advance(1500);
    EXPECT_FALSE(w.sees("ui/item/popup.png"));
    int filled = 0;
    for (const auto& slot : w.scene()->itemList()->slots()) filled += slot.isFilled;
    EXPECT_EQ(filled, 2);
}

TEST(TakeumaItems, OnStiltsEveryStepIsHeardEvery550Ms) {
    World w;
    w.park();
    ASSERT_TRUE(w.takeStilts());
    ASSERT_TRUE(w.dropOnHer(w.layer().stilts()));
    w.advance(kFrame);
    auto steps = w.scene()->visit()->timer(game::takeuma::StageLayer::kWalkFrames);
    ASSERT_TRUE(steps);
    auto& her = w.layer().group("彼女");
    EXPECT_TRUE(her["takeuma_aruku_1"]->isVisible);
    w.advance(550);
    EXPECT_TRUE(her["takeuma_aruku_2"]->isVisible);
    w.advance(550);
    EXPECT_TRUE(her["takeuma_aruku_1"]->isVisible);
}

// With nothing in her hands only the gardener's snips are heard in the park, and only while the
// right screen is in view.
int soundsPlaying(World& w) {
    auto& audio = w.host->platform().audio();
    int n = 0;
    for (int ch = audio.reservedChannels() + 1; ch <= 32; ++ch) n += audio.isActive(ch);
    return n;
}

TEST(TakeumaSnips, TheGardenersSnipsAreHeardOnlyWithTheRightScreenInView) {
    World w;
    w.park();
    int heard = 0;
    for (int i = 0; i < 40; ++i) {
        w.advance(100);
        heard += soundsPlaying(w);
    }
    EXPECT_EQ(heard, 0);
    w.scrollTo(w.layer().scrollView(), -320, 0);  // still half the left screen
    for (int i = 0; i < 40; ++i) {
        w.advance(100);
        heard += soundsPlaying(w);
    }
    EXPECT_EQ(heard, 0);
    w.showRightScreen();
    for (int i = 0; i < 40; ++i) {
        w.advance(100);
        heard += soundsPlaying(w);
    }
    EXPECT_GT(heard, 0);
}

TEST(TakeumaEntry, ARetryStartsOnTheLeftScreenWalkingWithoutTheEntranceOrTheSurvey) {
    World w;
    w.retry();
    w.advance(World::kSettle);
    EXPECT_EQ(w.scene()->prologue(), nullptr);
    EXPECT_EQ(w.contentX(), 0);
    EXPECT_FALSE(w.sees("ui/tutorial/popup1.png"));
    EXPECT_FALSE(w.layer().kanojoAnim()->isAnimationStarted());
    EXPECT_TRUE(w.scene()->visit()->timer(game::takeuma::StageLayer::kWalkFrames).has_value());
    EXPECT_EQ(w.layer().shows(), 1);
}

} // namespace
