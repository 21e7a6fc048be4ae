// The park's rules of play: where a balloon lands decides between a tie and ending 3 (the drop
// ignores the layer's zoom), each tie keeps its own 3 s timer through a pause and a hide, the
// stall, the clowns and the female mascot answer as their guards say, a tap where the rope passes
// under the female mascot reaches both, the ball's area follows the ball, and a skip leaves the
// kit's own tweens alone.
#include "park_world.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/ending.h"
#include "game/scenes/stage_visit.h"
#include "game/stages/park/park_puzzle.h"

#include <gtest/gtest.h>

namespace {

using park_test::kFrame;
using park_test::World;
using namespace game::park;

struct BalloonDrop {
    double x;       // screen x at y 380, the view at the left screen
    int balloons;   // tied afterwards
    int ending;     // started (0: none)
    bool backInSlot;
};

void PrintTo(const BalloonDrop& d, std::ostream* os) { *os << "x " << d.x; }

class BalloonDrops : public ::testing::TestWithParam<BalloonDrop> {};

TEST_P(BalloonDrops, TheMaleMascotTakesItFirstTheFemaleOneNext) {
    const auto& d = GetParam();
    World w;
    w.playPark();
    w.takeLooseBalloon();
    w.look(0);
    ASSERT_TRUE(w.drop("baloon1", {d.x, 380}));
    w.advance(400);
    EXPECT_EQ(w.layer().balloonCount, d.balloons);
    EXPECT_EQ(w.parkScene()->ending().value_or(0), d.ending);
    EXPECT_EQ(w.slotOf("baloon1") >= 0 && w.layer().item("baloon1")->isVisible, d.backInSlot);
}

INSTANTIATE_TEST_SUITE_P(Park, BalloonDrops,
                         ::testing::Values(BalloonDrop{230, 1, 0, false}, BalloonDrop{300, 1, 0, false},
                                           BalloonDrop{354, 1, 0, false}, BalloonDrop{400, 0, 3, false},
                                           BalloonDrop{600, 0, 0, true}));

TEST(ParkTie, TheDropTestIgnoresTheZoomOfTheFirstTie) {
    World w;
    w.playPark();
    w.takeLooseBalloon();
    w.takeBalloonFromClown();
    ASSERT_TRUE(w.tie("baloon1"));
    w.advance(800);  // zoomed to 1.3: the mascot now shows from screen y 266 to 721
    ASSERT_NEAR(w.layer().layer()->xScale, 1.3, 1e-6);
    EXPECT_TRUE(w.layer().scrollView()->isLocked("horizontal"));
    ASSERT_TRUE(w.drop("baloon2", {300, 650}));  // on him as seen, below his unzoomed area
    w.advance(400);
    EXPECT_EQ(w.layer().balloonCount, 1);
    EXPECT_TRUE(w.layer().item("baloon2")->isVisible);
    ASSERT_TRUE(w.drop("baloon2", {230, 380}));  // where he stands unzoomed
    w.advance(400);
    EXPECT_EQ(w.layer().balloonCount, 2);
    EXPECT_TRUE(w.shows("着ぐるみ", "kigurumi_balloon_2"));
}

// Each tie arms a timer of its own under one name: a pause holds both, a hide ends both.
TEST(ParkTie, TwoTiesWithinThreeSecondsKeepBothTimers) {
    World w;
    w.playPark();
    w.takeLooseBalloon();
    w.takeBalloonFromClown();
    ASSERT_TRUE(w.tie("baloon1"));
    w.advance(2 * kFrame);
    auto* v = w.parkScene()->visit();
    const auto first = v->timer(timer_key::afterTie);
    w.advance(1000);
    ASSERT_TRUE(w.tie("baloon2"));
    w.advance(2 * kFrame);
    const auto second = v->timer(timer_key::afterTie);
    ASSERT_TRUE(first && second);
    ASSERT_NE(*first, *second);
    auto& timers = w.host->engine().timers();
    w.advance(500);
    w.parkScene()->pauseAnimation();
    w.advance(5000);
    EXPECT_TRUE(timers.isPending(*first) && timers.isPending(*second));
    EXPECT_TRUE(w.layer().scrollView()->isLocked("horizontal"));
    w.parkScene()->resumeAnimation();
    w.advance(1600);  // the first one's rest
    EXPECT_FALSE(timers.isPending(*first));
    EXPECT_TRUE(timers.isPending(*second));
    EXPECT_FALSE(w.layer().scrollView()->isLocked("horizontal"));
    // A tie, and the scene leaves before its timer: nothing of it stays pending.
    w.takeBalloonFromBoy();
    ASSERT_TRUE(w.tie("baloon3"));
    w.advance(500);
    ASSERT_EQ(w.parkScene()->ending(), 1);
    const auto third = w.parkScene()->visit()->timer(timer_key::afterTie);
    ASSERT_TRUE(third);
    w.retry();
    EXPECT_FALSE(timers.isPending(*third));
}

TEST(ParkPlay, TheStallShowsItsSceneAgainUntilTheMoneyIsUsed) {
    World w;
    w.playPark();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(w.tapArea("yatai"));
        w.advance(1000 + 2 * kFrame);
        EXPECT_TRUE(w.shows("お金がない時の強調線", "kyoucyou")) << round;
        w.advance(kStallScene);
        EXPECT_FALSE(w.shows("お金がない時の強調線", "kyoucyou")) << round;
    }
    w.drop("money", {1090 + w.scrollX(), 400});
    w.advance(kMoneyScene + 2 * kFrame);
    w.closeItemPopup();
    EXPECT_GE(w.slotOf("ice"), 0);
    ASSERT_TRUE(w.tapArea("yatai"));
    w.advance(1000 + 2 * kFrame);
    EXPECT_FALSE(w.shows("お金がない時の強調線", "kyoucyou"));
    EXPECT_TRUE(w.shows("屋台", "ice_yatai_ice_soldout"));
}

TEST(ParkPlay, TheRightClownAndTheFemaleMascotAnswerOnceInTheirGuard) {
    World w;
    w.playPark();
    ASSERT_TRUE(w.tapArea("rightPiero"));
    EXPECT_TRUE(w.layer().isKomaru);
    w.advance(1000);
    w.tapArea("rightPiero");  // within 2500 ms: no second plea
    w.advance(kPieroGuard - 1000 + 2 * kFrame);
    EXPECT_FALSE(w.layer().isKomaru);
    ASSERT_TRUE(w.tapArea("kigurumi2"));
    EXPECT_TRUE(w.layer().isTaped);
    w.advance(kKigurumi2Guard - 200);
    EXPECT_TRUE(w.layer().isTaped);
    w.advance(400);
    EXPECT_FALSE(w.layer().isTaped);
}

TEST(ParkPlay, OneTapWhereTheRopePassesUnderTheFemaleMascotReachesBoth) {
    World w;
    w.playPark();
    w.look(0);
    auto rope = w.layer().tapArea("nawa");
    auto her = w.layer().tapArea("kigurumi2");
    // The rope's area comes back along the lower edge of hers on the second leg.
    ASSERT_TRUE(w.advanceUntil([&] { return rope->x < her->x + 50; }, 2 * kWorkerLeg + 1000));
    w.tap(rope->x, (her->y + her->height() / 2 + rope->y - rope->height() / 2) / 2);
    EXPECT_TRUE(w.layer().isTaped);
    w.closeItemPopup();
    EXPECT_GE(w.slotOf("nawa"), 0);
    EXPECT_FALSE(w.layer().puzzle().listens("nawa"));
}

TEST(ParkPlay, TheBallsAreaLiesInTheCornerUntilItFollowsTheBall) {
    World w;
    w.retry();  // the frame of the stage's show
    auto red = w.layer().tapArea("red");
    EXPECT_EQ(red->x, 0);
    EXPECT_EQ(red->y, 0);
    w.advance(kBallFollowEvery + kFrame);
    bool onABall = false;
    for (auto name : {"a", "b", "c"}) {
        auto ball = w.layer().picture("お手玉（赤）", name);
        onABall = onABall || (ball->isVisible && ball->x == red->x && ball->y == red->y);
    }
    EXPECT_TRUE(onABall);
    ASSERT_TRUE(w.tapArea("red"));
    w.closeItemPopup();
    EXPECT_GE(w.slotOf("hana"), 0);
    EXPECT_FALSE(w.layer().group("お手玉（赤）")->isVisible && w.layer().picture("お手玉（赤）", "a")->isVisible);
}

// The skip of an exit-B ending stops the stage's tweens, not the kit's: the ripple of the tap
// that started it still fades and goes.
TEST(ParkSkip, TheTapRippleOfTheDecisiveTapFinishes) {
    World w;
    w.playPark();
    w.stage().endings.at(2)->setUnlockedForDebug(true);
    ASSERT_TRUE(w.tapArea("boy"));
    auto zone = w.parkScene()->tapEffectZone();
    const auto before = zone->children().size();
    ASSERT_GE(before, 2u);  // the catcher and the ripple
    w.advance(100);
    ASSERT_TRUE(w.tapSkip());
    w.advance(600);
    EXPECT_EQ(zone->children().size(), before - 1);
    // The stage's own motion stopped where it stood: the zoom of the ending is not under way.
    const double scale = w.layer().layer()->xScale;
    w.advance(500);
    EXPECT_EQ(w.layer().layer()->xScale, scale);
}

} // namespace
