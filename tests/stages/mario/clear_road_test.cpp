// The clear road: the umbrella lifts her out of the fall into the sky, the rice-cracker bird
// gives its cracker, she lands beside the dog, and the cracker on the dog starts the ride of
// ending 1. Also what the umbrella does elsewhere: where the lift does not take it, and the
// shelter from the aunt's splash that leads to the cliff.
#include "town_world.h"

#include <gtest/gtest.h>

namespace {

using namespace town_test;

TEST(TownClear, UmbrellaSkyRiceCrackerAndDogGiveTheClearOfEndingOne) {
    World w;
    w.playRun();
    ASSERT_TRUE(w.takeUmbrella());
    EXPECT_FALSE(w.object(mario::key::kasa)->isVisible);
    ASSERT_GE(w.slotOf("kasa"), 0);
    w.until(6000);
    w.breakBridge();
    w.until(10800 + kFallStartAt / 2);
    ASSERT_EQ(w.heroine(), "fall_into_hole");
    ASSERT_TRUE(w.drop("kasa", w.onRoad(mario::kKanojoArea.x, mario::kKanojoArea.y)));
    EXPECT_TRUE(w.state().gotoSky);
    EXPECT_EQ(w.slotOf("kasa"), -1);
    EXPECT_EQ(w.heroine(), "go_to_sky");
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/14mario.mp3");
    EXPECT_FALSE(w.town()->visit()->timer(mario::timer::bikePasses).has_value() &&
                 w.host->engine().timers().isPending(*w.town()->visit()->timer(mario::timer::bikePasses)));
    auto sky = w.town()->sky()->layer();
    ASSERT_TRUE(w.advanceUntil([&] { return sky->isVisible; }, kGoToSkyLength + 500 + 10 * kFrame));
    EXPECT_FALSE(w.road().layer()->isVisible);
    EXPECT_FALSE(w.ended(2));  // the fall never finishes
    const double skyAt = w.now();
    // The rice-cracker bird crosses the sky from 7500 ms on.
    w.advance(9500);
    auto bird = w.town()->sky()->groups().picture(mario::key::senbeiTori, "tori_senbei_a");
    ASSERT_TRUE(w.tapCentre(w.town()->sky()->groups().object(mario::key::senbeiTori)));
    ASSERT_TRUE(w.closeItemPopup());
    EXPECT_GE(w.slotOf("senbei"), 0);
    EXPECT_FALSE(bird->isVisible);  // on without its cracker
    // The landing: 20 s of sky (and the popup's time), "sky3", the fade, "chakuchi".
    ASSERT_TRUE(w.advanceUntil([&] { return w.road().layer()->isVisible; }, 20000 + 3000 + 1000));
    EXPECT_GT(w.now() - skyAt, 20000 + kSky3Length + 500);
    EXPECT_FALSE(sky->isVisible);
    EXPECT_DOUBLE_EQ(w.roadX(), mario::kLandingX);
    EXPECT_TRUE(w.town()->tapFilter()->isBlocking());
    w.advance(kChakuchiLength + 2 * kFrame);
    EXPECT_FALSE(w.town()->tapFilter()->isBlocking());
    EXPECT_TRUE(w.road().group(mario::key::kanojo)->isVisible);
    EXPECT_TRUE(w.road().group(mario::key::buruzou)->isVisible);
    // The cracker on the dog's place less the road's scroll (the stage layer's shift is not
    // taken off).
    auto dog = w.road().groups().picture(mario::key::buruzou, "normal_a");
    w.advance(600);
    ASSERT_TRUE(w.drop("senbei", w.onRoad(dog->x, dog->y)));
    ASSERT_TRUE(w.ended(1));
    EXPECT_EQ(w.slotOf("senbei"), -1);
    EXPECT_TRUE(w.road().groups().picture(mario::key::buruzou, "senbei_tukau_clear1_b")->isVisible);
    w.advance(3000 + 2 * kFrame);
    EXPECT_EQ(w.heroine(), "ride_buruzou");
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/18seikou.mp3");
    EXPECT_FALSE(w.town()->itemList()->group()->isVisible);
    w.advance(kRideLength + 2 * kFrame);
    EXPECT_FALSE(w.road().layer()->isVisible);
    EXPECT_EQ(w.playing(mario::skel::buruzou), "buruzou");
    w.advance(kDogRideLength - 3 * kFrame);
    EXPECT_EQ(w.overlay(), "");
    EXPECT_FALSE(w.cleared());
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay() == World::kResult; }, 8 * kFrame));
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "clear"}, {"ending", 1}}));
    EXPECT_TRUE(w.cleared());
}

// Where the umbrella dropped on her is not taken: back to its slot, the run goes on.
struct MissedLift {
    const char* name;
    bool breaks;     // the bridge broken at 6000 ms
    double dropAt;   // ms after "run_start" (the drag takes 300 ms more)
};

class TownLift : public ::testing::TestWithParam<MissedLift> {};

TEST_P(TownLift, TheUmbrellaGoesBackToItsSlot) {
    const auto& c = GetParam();
    World w;
    w.playRun();
    ASSERT_TRUE(w.takeUmbrella());
    w.until(6000);
    if (c.breaks) w.breakBridge();
    w.until(c.dropAt);
    const int slot = w.slotOf("kasa");
    ASSERT_TRUE(w.drop("kasa", {mario::CENTER_X, mario::kKanojoArea.y}));
    w.advance(500);
    EXPECT_EQ(w.slotOf("kasa"), slot);
    EXPECT_FALSE(w.state().gotoSky);
}

INSTANTIATE_TEST_SUITE_P(Town, TownLift,
                         ::testing::Values(MissedLift{"bridgeWhole", false, 10000},
                                           MissedLift{"beforeSheReachesTheBridge", true, 10300},
                                           MissedLift{"afterFallStart", true, 10800 + kFallStartAt + 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TownLift, AfterFallStartTheFallRunsToEndingTwo) {
    World w;
    w.playRun();
    ASSERT_TRUE(w.takeUmbrella());
    w.until(6000);
    w.breakBridge();
    w.until(10800 + kFallStartAt + 200);
    ASSERT_TRUE(w.state().fallStarted);
    w.drop("kasa", {mario::CENTER_X, mario::kKanojoArea.y});
    w.until(10800 + kFallLength + 4 * kFrame);
    EXPECT_TRUE(w.ended(2));
    EXPECT_EQ(w.overlay(), World::kResult);
}

// The umbrella over her at the splash: the shelter, the run again, the cliff.
TEST(TownShelter, TheUmbrellaOnTheSplashAreaBringsHerToTheCliffWhereTheToysCanBeTapped) {
    World w;
    w.playRun();
    ASSERT_TRUE(w.takeUmbrella());
    w.until(22300 + 500);
    ASSERT_TRUE(w.state().showerTime);
    // The area's place as laid out, though the zoom at the aunt shows it elsewhere.
    ASSERT_TRUE(w.drop("kasa", {mario::kShowerArea.x, mario::kShowerArea.y}));
    EXPECT_TRUE(w.state().blockShower);
    EXPECT_EQ(w.heroine(), "kasa_bougyo");
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/14mario.mp3");
    w.advance(kKaburisouLength + 500);
    EXPECT_FALSE(w.ended(3));
    EXPECT_FALSE(w.state().stop);  // "restart" lifted the halt
    EXPECT_DOUBLE_EQ(w.road().layer()->xScale, 1);
    const double x = w.roadX();
    w.advance(500);
    EXPECT_LT(w.roadX(), x);  // she runs on
    // "gake_climb" 8320 ms after "kasa_bougyo" completed.
    ASSERT_TRUE(w.advanceUntil([&] { return w.heroine() == "gake_climb"; }, 9000));
    EXPECT_TRUE(w.state().stop);
    // Taps before the children put the toys down pass through.
    EXPECT_FALSE(w.state().canTapUnicycle);
    w.advance(kClimbLength + 2 * kFrame);
    EXPECT_EQ(w.heroine(), "gake_nayamu");
    w.advance(2000 + 4 * kFrame);
    EXPECT_TRUE(w.state().canTapUnicycle);
    EXPECT_TRUE(w.state().canTapHopping);
    EXPECT_TRUE(w.object(mario::key::ichirinsya)->isVisible);
    EXPECT_TRUE(w.object(mario::key::hopping)->isVisible);
    EXPECT_TRUE(w.object(mario::key::kodomoPair)->isVisible);
    // The children's game is a timer of the table, so the pause reaches it.
    auto pair = w.town()->visit()->timer(mario::timer::kidsPair);
    ASSERT_TRUE(pair.has_value());
    w.town()->pauseAnimation();
    EXPECT_TRUE(w.host->engine().timers().isPaused(*pair));
    w.town()->resumeAnimation();
}

} // namespace
