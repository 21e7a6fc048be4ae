// The endings the road itself leads to: the splash when the bridge held (3), the fall when it
// broke (2), and the rules that decide between them: when the fourth bridge tap counts, when the
// fall starts, when a tap on the bridge is too late.
#include "town_world.h"

#include <gtest/gtest.h>

namespace {

using namespace town_test;

// The result opens when the ending's last animation completes, and only then is the model told.
void expectResultAfter(World& w, int n, double ms, const std::string& result) {
    w.advance(ms - 3 * kFrame);
    EXPECT_EQ(w.overlay(), "") << "too early";
    EXPECT_FALSE(w.told(n));
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay() == World::kResult; }, 8 * kFrame));
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", result}, {"ending", n}}));
    EXPECT_EQ(w.overlayAtUnlock(), std::vector<std::string>{World::kResult});
    EXPECT_TRUE(w.told(n));
}

TEST(TownSplash, AWholeBridgeAt22300msBringsTheAuntsSplashAndTheFailureOfEndingThree) {
    World w;
    w.playRun();
    w.until(22300 - 2 * kFrame);
    EXPECT_FALSE(w.state().showerTime);
    w.until(22300 + 2 * kFrame);
    EXPECT_TRUE(w.state().showerTime);
    EXPECT_TRUE(w.state().stop);
    EXPECT_EQ(w.heroine(), "mizu_kaburisou");
    EXPECT_FALSE(w.road().group(mario::key::obachan)->isVisible);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/16sippai.mp3");
    const double halted = w.roadX();
    w.advance(500);
    EXPECT_DOUBLE_EQ(w.roadX(), halted);  // the story holds the scroll
    EXPECT_FALSE(w.ended(3));             // the shelter's window is open
    w.until(22300 + kKaburisouLength + 2 * kFrame);
    ASSERT_TRUE(w.ended(3));
    EXPECT_EQ(w.heroine(), "mizu_kaburu");
    EXPECT_FALSE(w.town()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.town()->menuList()->group()->isVisible);
    EXPECT_FALSE(w.skipShown());  // never seen
    expectResultAfter(w, 3, kKaburuLength - 2 * kFrame, "failure");
    EXPECT_FALSE(w.cleared());
}

TEST(TownSplash, TapsOnTheBridgeAfterSheReachedItsTopChangeNothing) {
    World w;
    w.playRun();
    w.until(8300 + 2800 + 2 * kFrame);  // "bridge_end" at 2.8 s of her climb
    ASSERT_TRUE(w.state().reachedAtBridge);
    w.breakBridge();
    EXPECT_EQ(w.state().tapCounter, 0);
    EXPECT_FALSE(w.state().broken);
    w.until(22300 + 2 * kFrame);
    EXPECT_TRUE(w.state().showerTime);
}

// Four taps at a moment of the run: when the fall begins.
struct BreakCase {
    const char* name;
    double tapAt;     // ms after "run_start"
    bool climbs;      // she climbs the bridge at 8300
    double fallsAt;   // ms after "run_start" (at the fourth tap when it is tapAt)
};

class TownBridge : public ::testing::TestWithParam<BreakCase> {};

TEST_P(TownBridge, BrokenBeforeSheCrossedItSheFallsIntoTheHoleForEndingTwo) {
    const auto& c = GetParam();
    World w;
    w.playRun();
    auto breakIt = [&] {
        w.until(c.tapAt);
        w.breakBridge();
        ASSERT_TRUE(w.state().broken);
    };
    if (c.tapAt < 8300) breakIt();
    w.until(8300 + 2 * kFrame);
    EXPECT_EQ(w.heroine(), c.climbs ? "bridge" : "run");
    if (c.tapAt >= 8300) {
        w.until(c.tapAt - 2 * kFrame);
        EXPECT_FALSE(w.state().fallStart);
        breakIt();
    }
    if (c.fallsAt > c.tapAt) {
        w.until(c.fallsAt - 2 * kFrame);
        EXPECT_FALSE(w.state().fallStart);
        w.until(c.fallsAt + 2 * kFrame);
    }
    EXPECT_TRUE(w.state().fallStart);
    EXPECT_EQ(w.heroine(), "fall_into_hole");
    // In play the fall keeps the item bar and shows no skip button.
    EXPECT_TRUE(w.town()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.skipShown());
    EXPECT_FALSE(w.ended(2));
    expectResultAfter(w, 2, kFallLength - 2 * kFrame, "failure");
}

INSTANTIATE_TEST_SUITE_P(Town, TownBridge,
                         ::testing::Values(BreakCase{"before8300", 6000, false, 10800},
                                           BreakCase{"whileClimbing", 9500, true, 10800},
                                           BreakCase{"after10800BeforeTheTop", 11000, true, 11000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TownBridge, EachOfTheFirstThreeTapsWearsItFurther) {
    World w;
    w.playRun();
    w.until(6000);
    const char* wear[] = {"1_bridge_boro", "2_bridge_boroboro", "3_bridge_motto_boroboro"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(w.tapObject(mario::key::bridge));
        EXPECT_EQ(w.state().tapCounter, i + 1);
        EXPECT_TRUE(w.road().groups().picture(mario::key::bridge, wear[i])->isVisible);
    }
    EXPECT_FALSE(w.state().broken);
    ASSERT_TRUE(w.tapObject(mario::key::bridge));
    EXPECT_TRUE(w.state().broken);
    w.advance(200 + 2 * kFrame);
    EXPECT_FALSE(w.object(mario::key::bridge)->isVisible);
}

} // namespace
