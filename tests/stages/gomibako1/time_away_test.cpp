// The app sent to the background during gomibako1's boss-dog miss ending (its result opens
// 12 200 ms after the tap): the ending's step list, its tweens and the boss dog's skeleton hold
// while the app is away and go on from where they were, so the result comes as much later as
// the absence lasted; the resume interstitial still comes and pauses the ending while it is up.
#include "gomibako1_world.h"

#include "engine/core/engine.h"
#include "engine/host/display_query.h"
#include "game/app.h"
#include "game/plugin/ads/ads.h"
#include "game/plugin/skelo/skelo_helper.h"
#include "game/shell/shell.h"

#include <gtest/gtest.h>

namespace {

using gomibako1_test::World;
constexpr double kResultAt = 12200;  // ms after the tap
constexpr double kFrame = 1000.0 / 60;

struct TimeAway : ::testing::Test {
    World w;
    eng::Micros tappedAt = 0;  // wall clock

    // Into the stage with the boss-dog ending begun.
    void SetUp() override {
        ASSERT_TRUE(w.enterFromStageList());
        w.skipPrologue();
        auto can = w.layer().picture("ゴミ箱中", "normal");
        ASSERT_TRUE(w.tapCentre(can));
        tappedAt = w.host->clock().now();
    }
    double sinceTap() const { return static_cast<double>(w.host->clock().now() - tappedAt) / eng::kMicrosPerMilli; }
    void advanceTo(double msSinceTap) { w.advance(msSinceTap - sinceTap()); }
    game::Shell& shell() { return w.app().shell(); }
    // The wall-clock time since the tap at which the result overlay opens (0: not by limitMs).
    double resultOpensAt(double limitMs) {
        return w.host->advanceUntil([&] { return w.overlay() == World::kResult; }, limitMs - sinceTap()) ? sinceTap()
                                                                                                          : 0;
    }
};

// 3 s away at 3 s in, as a player tried it: the result opens 3 s late, not 3 s early.
TEST_F(TimeAway, TheResultComesAsMuchLaterAsTheAbsence) {
    shell().resumeInterstitial->toDisable();  // the pause it brings is the next test's
    advanceTo(3000);
    auto boss = w.layer().bossDog();
    ASSERT_TRUE(boss && boss->isAnimationStarted());
    auto entry = boss->state().current(0);
    ASSERT_TRUE(entry);
    const double poseTime = entry->trackTime();
    w.host->background(3000);
    EXPECT_NEAR(entry->trackTime(), poseTime, 2 * kFrame / 1000) << "the skeleton held";
    EXPECT_TRUE(boss->group().get()) << "the step list did not rush on";
    // The step that takes the skeleton away comes 6200 ms into the ending, 3200 ms after the return.
    w.advance(3200 - 3 * kFrame);
    EXPECT_TRUE(boss->group().get());
    w.advance(4 * kFrame);
    EXPECT_FALSE(boss->group().get());
    const double opened = resultOpensAt(kResultAt + 3000 + 500);
    EXPECT_NEAR(opened, kResultAt + 3000, 3 * kFrame);
}

// Away in the middle of the camera's zoom onto the utility pole (700 ms from 8200 ms in), for
// longer than it has left: the zoom goes on from where it was.
TEST_F(TimeAway, ATweenGoesOnFromWhereItWas) {
    shell().resumeInterstitial->toDisable();
    advanceTo(8500);
    auto layer = w.layer().layer();
    const double scale = layer->xScale;
    ASSERT_GT(scale, 1.0);
    ASSERT_LT(std::abs(scale - 1.5), 0.5);
    w.host->background(2000);
    EXPECT_NEAR(layer->xScale, scale, 0.03);
    EXPECT_NE(layer->xScale, 1.5);
    w.advance(450);
    EXPECT_DOUBLE_EQ(layer->xScale, 1.5);
    EXPECT_NEAR(resultOpensAt(kResultAt + 2000 + 500), kResultAt + 2000, 3 * kFrame);
}

// The interstitial's time away is the wall clock's: after the absence it shows and pauses the
// ending until its close, and the ending then finishes its remaining time.
TEST_F(TimeAway, TheResumeInterstitialStillComesAndPausesTheEndingWhileItIsUp) {
    ASSERT_TRUE(w.host->advanceUntil([&] { return w.app().ads().isInitialized(); }, 10000));
    ASSERT_LT(sinceTap(), 3000);
    advanceTo(3000);
    int shown = 0;
    w.app().ads().addEventListener([&](const eng::Event& e) {
        if (e.name == "interstitial" && e["phase"] == "showed") ++shown;
    });
    w.host->background(2500);
    ASSERT_EQ(shown, 1);
    w.advance(2000);  // the interstitial stays up: the ending stands still
    auto closes = eng::visibleObjects(*w.host->engine().root());
    const eng::VisibleObject* close = eng::topmostPicture(closes, "ui/ads/interstitial/close.png");
    ASSERT_NE(close, nullptr);
    const double closedAt = sinceTap();
    const eng::Point c = close->centre();
    w.tap(c.x, c.y);
    EXPECT_EQ(w.overlay(), "");
    // 3000 ms of the ending ran before the absence; the remaining 9200 ms run after the close.
    EXPECT_NEAR(resultOpensAt(closedAt + kResultAt - 3000 + 500), closedAt + kResultAt - 3000, 3 * kFrame);
}

} // namespace
