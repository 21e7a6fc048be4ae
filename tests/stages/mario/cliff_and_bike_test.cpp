// The cliff's two toys (endings 4 and 5) after the shelter, and the bicycle (ending 6): each
// trigger, the time the result opens, its parameters, the unlock after it; the unicycle's
// game-over picture with its stones; the bicycle tapped during the run, which no later step of
// the run may overtake.
#include "town_world.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace town_test;

// The umbrella taken and held over her at the splash; returns once the toys can be tapped.
bool reachCliff(World& w) {
    w.playRun();
    if (!w.takeUmbrella()) return false;
    w.until(22300 + 500);
    if (!w.drop("kasa", {mario::kShowerArea.x, mario::kShowerArea.y})) return false;
    return w.advanceUntil([&] { return w.state().canTapHopping; }, 20000);
}

void expectResultIn(World& w, int n, double ms) {
    w.advance(ms - 3 * kFrame);
    EXPECT_EQ(w.overlay(), "") << "too early";
    EXPECT_FALSE(w.told(n));
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay() == World::kResult; }, 8 * kFrame));
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "miss"}, {"ending", n}}));
    EXPECT_EQ(w.overlayAtUnlock(), std::vector<std::string>{World::kResult});
    EXPECT_TRUE(w.told(n));
}

TEST(TownCliff, TheUnicycleRidesOverTheEdgeAndItsGameOverOpensTheResult9500msLater) {
    World w;
    ASSERT_TRUE(reachCliff(w));
    w.app().random.seed(7);
    ASSERT_TRUE(w.tapObject(mario::key::ichirinsya));
    ASSERT_TRUE(w.ended(4));
    EXPECT_EQ(w.heroine(), "ichirinsha");
    EXPECT_FALSE(w.object(mario::key::ichirinsya)->isVisible);
    EXPECT_FALSE(w.town()->itemList()->group()->isVisible);
    w.advance(mario::kRoadJumpTime + 2 * kFrame);
    EXPECT_DOUBLE_EQ(w.roadX(), mario::kRoadAtUnicycle);
    auto top = eng::refCast<eng::Group>(w.town()->views().at("animLayer5"));
    w.advance(kIchirinshaLength - mario::kRoadJumpTime - 6 * kFrame);
    EXPECT_EQ(top->numChildren(), 0u);
    w.advance(6 * kFrame);  // "ichirinsha" completed: the game-over group and the white above it
    ASSERT_EQ(top->numChildren(), 2u);
    // The stones fall three times each, always from a whole x of 100 to 540.
    w.advance(500 + 2000 + 2 * kFrame);
    auto* over = dynamic_cast<eng::Group*>(top->child(0));
    ASSERT_NE(over, nullptr);
    std::set<double> xs;
    for (int i = 0; i < 60; ++i) {
        for (std::size_t c = 3; c < over->numChildren(); ++c) {
            const double x = over->child(c)->x;
            EXPECT_GE(x, 100);
            EXPECT_LE(x, 540);
            xs.insert(x);
        }
        w.advance(100);
    }
    EXPECT_GE(xs.size(), 3u);
    // A pause meanwhile delays the result by as long.
    w.town()->pauseAnimation();
    w.advance(1000);
    w.town()->resumeAnimation();
    expectResultIn(w, 4, 9500 - (500 + 2000 + 2 * kFrame) - 6000);
}

TEST(TownCliff, ThePogoStickHopsHerIntoEndingFive) {
    World w;
    ASSERT_TRUE(reachCliff(w));
    const double stageX = w.road().layer()->x;
    ASSERT_TRUE(w.tapObject(mario::key::hopping));
    ASSERT_TRUE(w.ended(5));
    EXPECT_FALSE(w.road().kanojoLayer()->isVisible);
    w.advance(mario::kRoadJumpTime + 2 * kFrame);
    EXPECT_DOUBLE_EQ(w.roadX(), mario::kRoadAtHopping);
    EXPECT_DOUBLE_EQ(w.road().layer()->x, stageX - 200);
    EXPECT_TRUE(w.road().kanojoLayer()->isVisible);
    EXPECT_EQ(w.heroine(), "hopping");
    expectResultIn(w, 5, kHoppingLength - 2 * kFrame);
}

TEST(TownCliff, TheToysLetTapsPassUntilTheChildrenPutThemDown) {
    World w;
    w.playRun();
    ASSERT_TRUE(w.takeUmbrella());
    w.until(22300 + 500);
    ASSERT_TRUE(w.drop("kasa", {mario::kShowerArea.x, mario::kShowerArea.y}));
    ASSERT_TRUE(w.advanceUntil([&] { return w.heroine() == "gake_nayamu"; }, 20000));
    eng::TapEvent tap;
    EXPECT_FALSE(w.object(mario::key::ichirinsya)->callTap(tap));
    EXPECT_FALSE(w.object(mario::key::hopping)->callTap(tap));
    EXPECT_FALSE(w.town()->ending().has_value());
}

// After the landing the bicycle stands in view.
TEST(TownBike, TheBicycleAfterTheLandingRidesDownToEndingSix) {
    World w;
    ASSERT_TRUE(w.landBesideDog());
    ASSERT_TRUE(w.tapObject(mario::key::bike));
    ASSERT_TRUE(w.ended(6));
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/16sippai.mp3");
    w.advance(mario::kRoadJumpTime + 2 * kFrame);
    EXPECT_DOUBLE_EQ(w.roadX(), mario::kRoadAtChari);
    EXPECT_EQ(w.heroine(), "ride_chari");
    EXPECT_DOUBLE_EQ(w.road().kanojo()->group()->x, mario::kChariKanojoX);
    w.advance(kChariLength);
    EXPECT_FALSE(w.road().layer()->isVisible);
    EXPECT_EQ(w.playing(mario::skel::bike), "bike_game_over");
    expectResultIn(w, 6, kBikeLength - 2 * kFrame);
    // The leave step came after the unlock: nothing of the visit's timers is left.
    EXPECT_EQ(w.town()->visit()->timers().size(), 0u);
}

// Tapped while the run's steps are pending, the bicycle's ending is the only one: neither the
// fall of a broken bridge nor the splash of a whole one starts over it.
struct EarlyBike {
    const char* name;
    bool breaks;
};

class TownEarlyBike : public ::testing::TestWithParam<EarlyBike> {};

TEST_P(TownEarlyBike, NoLaterStepOfTheRunOvertakesIt) {
    World w;
    w.playRun();
    w.until(6000);
    if (GetParam().breaks) w.breakBridge();
    w.until(7000);
    w.object(mario::key::bike)->callTap(eng::TapEvent{});
    ASSERT_TRUE(w.ended(6));
    w.until(23000);
    EXPECT_FALSE(w.state().fallStart);
    EXPECT_FALSE(w.state().showerTime);
    EXPECT_TRUE(w.advanceUntil([&] { return w.overlay() == World::kResult; }, 20000));
    w.advance(5000);
    ASSERT_EQ(w.unlocks().size(), 1u);
    EXPECT_EQ(w.unlocks()[0].ending, 6);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "miss"}, {"ending", 6}}));
}

INSTANTIATE_TEST_SUITE_P(Town, TownEarlyBike,
                         ::testing::Values(EarlyBike{"bridgeBroken", true}, EarlyBike{"bridgeWhole", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
