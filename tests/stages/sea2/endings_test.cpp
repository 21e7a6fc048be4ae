// The beach's endings reach the result overlay once each, with the result alone and nothing
// unlocked, at the times their steps take.
#include "sea2_world.h"

#include "engine/core/error_route.h"
#include "game/models/ending.h"
#include "game/models/ending_model.h"
#include "game/models/progress.h"
#include "game/models/stage_model.h"
#include "game/stages/sea2/timings.h"

#include <gtest/gtest.h>

namespace {

using sea2_test::kFrame;
using sea2_test::World;

// Looks through the endings of every stage, not just the beach's, so an unlock recorded under
// another stage fails the test too.
bool anyUnlocked(World& w) {
    for (auto* s : w.app().progress().stages().getList())
        for (const auto& [n, e] : s->endings)
            if (e->isUnlocked()) return true;
    return false;
}

// A variable that is unset or not an integer reads as 0, so the tests can compare the count
// without first checking that a play was recorded.
int playCount(World& w) {
    const auto& v = w.composer().getVariable("playCount");
    return v.is_number_integer() ? v.get<int>() : 0;
}

// Follows the ending in play time: the check at 24 s, the broken castle 2.8 s later, taps blocked
// at 5.5 s and the overlay at 10 s. Most steps are probed just before and just after they are due,
// so one that comes early fails as well as one that comes late.
TEST(Sea2Children, TheCheckWithoutTheFishBringsTheChildrenAndTheMissTenSecondsLater) {
    World w;
    w.play();
    w.advanceTo(24000 - 2 * kFrame);
    EXPECT_FALSE(w.layer().ending());
    w.advanceTo(24000 + kFrame);
    ASSERT_EQ(w.layer().ending(), "子どもたち登場");
    EXPECT_TRUE(w.sees("kodomo_suna_asobi/nomal_suna_oshiro.png"));
    w.advanceTo(24000 + 2800 + 2 * kFrame);
    EXPECT_TRUE(w.sees("kanojo/1_bikkuri.png"));
    EXPECT_TRUE(w.sees("kodomo_suna_asobi/1_oshiro_kowareta.png"));
    EXPECT_EQ(w.object("子どもたち")->x, 0);
    // Taps reach the stage until the crash.
    w.advanceTo(24000 + 5500 - 2 * kFrame);
    EXPECT_FALSE(w.scene()->tapFilter()->isBlocking());
    w.advanceTo(24000 + 5500 + kFrame);
    EXPECT_TRUE(w.scene()->tapFilter()->isBlocking());
    w.advanceTo(34000 - 2 * kFrame);
    EXPECT_EQ(w.overlay(), "");
    w.advanceTo(34000 + kFrame);
    ASSERT_EQ(w.overlay(), World::kResult);
    // The whole parameter set is compared, so any extra key beside the result, such as an unlocked
    // ending, would fail here.
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "miss"}}));
    EXPECT_TRUE(w.sees("ui/result/misstext.png"));
    // Another 20 s under the open overlay gives a second ending time to show itself; the play must
    // still be counted once.
    w.host->advance(20000);
    EXPECT_EQ(playCount(w), 1);
    EXPECT_FALSE(anyUnlocked(w));
}

TEST(Sea2Children, TheResultOverlaysRetryStartsTheBeachAgain) {
    World w;
    w.play();
    w.advanceTo(34000 + 500);
    ASSERT_EQ(w.overlay(), World::kResult);
    // Taken before the tap, so that the wait below ends on a showing caused by the retry and not
    // on an earlier one.
    const int before = w.showDids;
    w.host->advance(400); // the overlay's first taps are ignored
    ASSERT_TRUE(w.tapImage("ui/result/bad_retry.png"));
    ASSERT_TRUE(w.host->advanceUntil([&] { return w.showDids > before; }, 3000));
    EXPECT_EQ(w.overlay(), "");
    EXPECT_FALSE(w.layer().ending());
    w.advanceTo(3000 + 1000);
    // Passers-by move towards smaller x, so a value below kEnterX means the first one has set out.
    EXPECT_LT(w.object("モブ1")->x, game::sea2::kEnterX);
}

TEST(Sea2Puffer, ThePufferOnTheRodPoisonsTheHeroineAndTheMissOpensSixSecondsLater) {
    World w;
    w.play();
    w.advanceTo(1000);
    ASSERT_TRUE(w.takeRod());
    ASSERT_TRUE(w.tapOn(w.object("ふぐ")));
    const double t0 = w.now();
    // Advances to t ms after the tap, not by t ms: at(1000 + kFrame) following at(2 * kFrame)
    // moves on by 1000 - kFrame. Reading the clock each time keeps overshoot from adding up, and
    // the calls must go in ascending order.
    auto at = [&](double t) { w.host->advance(t0 + t - w.now()); };
    ASSERT_EQ(w.layer().ending(), "ふぐを捕まえる");
    // The puffer has two pictures, so both must be gone from the sea, whichever was showing when
    // it was tapped.
    EXPECT_FALSE(w.sees("fish_fugu/nomal_1_a.png") || w.sees("fish_fugu/normal_1_b.png"));
    at(2 * kFrame);
    EXPECT_TRUE(w.scene()->tapFilter()->isBlocking());
    EXPECT_TRUE(w.sees("kanojo/fishing_1_hipparu.png"));
    at(1000 + kFrame);
    EXPECT_TRUE(w.sees("kanojo/fishing_2_hugu_tureta.png"));
    at(2000 + kFrame);
    EXPECT_TRUE(w.sees("kanojo/fishing_3_hugu_sasareta.png"));
    at(3000 + kFrame);
    EXPECT_TRUE(w.sees("kanojo/fishing_4_doku_1.png"));
    at(6000 - kFrame);
    EXPECT_EQ(w.overlay(), "");
    at(6000 + 2 * kFrame);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "miss"}}));
}

// The octopus ending starts before the 24-second check, which it voids: one ending, one overlay.
TEST(Sea2Octopus, TheBoyfriendTappedWithTheRodHoldsTheBeachAndEndsInTheOctopusOnce) {
    World w;
    w.play();
    w.advanceTo(1000);
    ASSERT_TRUE(w.takeRod());
    ASSERT_TRUE(w.tapOn(w.object("彼氏の行動")));
    const double t0 = w.now();
    auto at = [&](double t) { w.host->advance(t0 + t - w.now()); };
    ASSERT_EQ(w.layer().ending(), "タコを捕まえる");
    at(2 * kFrame);
    EXPECT_TRUE(w.layer().beach().stopedBg());
    EXPECT_TRUE(w.scene()->tapFilter()->isBlocking());
    // A second ending asked for meanwhile does nothing.
    w.layer().showAnim.at("サメが怒る")({});
    EXPECT_EQ(w.layer().ending(), "タコを捕まえる");
    EXPECT_FALSE(w.layer().endingSkeleton("sharkEnd")->isAnimationStarted());
    at(3000 + kFrame);
    EXPECT_TRUE(w.layer().endingSkeleton("takoEnd")->isAnimationStarted());
    EXPECT_FALSE(w.sees("kanojo/run_turi_1a.png") || w.sees("kanojo/run_turi_1b.png"));
    // The skeleton starts 3 s after the tap and runs for 3.9 s, so the overlay is due at 6.9 s;
    // three frames are left as margin.
    at(3000 + 3900 + 3 * kFrame);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "miss"}}));
    EXPECT_FALSE(w.layer().endingSkeleton("takoEnd")->isAnimationStarted());
    // Play time 36 s is past both the 24 s check and the 34 s at which the children's miss would
    // open its overlay. An unvoided check would therefore show as a second play or as children
    // moved from kEnterX.
    w.advanceTo(24000 + 12000);
    EXPECT_EQ(playCount(w), 1);
    EXPECT_EQ(w.object("子どもたち")->x, game::sea2::kEnterX);
}

// A replay opens the scene as an overlay: a skeleton ending plays and the overlay hides; an id
// that is no skeleton ending hides it at once. Neither opens the result overlay.
struct ReplayCase {
    // Becomes the suffix of the test's name, so it keeps to plain letters, unlike the id below.
    const char* name;
    const char* animationId;
    const char* skeleton; // null: none plays
};

class Sea2Replay : public ::testing::TestWithParam<ReplayCase> {};

// The stage is never played here: the scene is opened as a modal over the stage list, which must
// still be the current scene at the end, with no play counted.
TEST_P(Sea2Replay, PlaysTheSkeletonEndingAloneAndHidesWithoutAResult) {
    const auto& c = GetParam();
    World w;
    w.host->advance(1000);
    eng::SceneOptions o;
    o.isModal = true;
    o.params = {{"showAnimationOnly", true}, {"animationId", c.animationId}};
    const int before = w.showDids;
    w.app().shell().sceneChange.showAnimation(World::kScene, o);
    ASSERT_TRUE(w.host->advanceUntil([&] { return w.showDids > before; }, 3000));
    if (c.skeleton) {
        EXPECT_EQ(w.overlay(), World::kScene);
        auto skelo = w.layer().endingSkeleton(c.skeleton);
        EXPECT_TRUE(w.host->advanceUntil([&] { return skelo->isAnimationStarted(); }, 3500)); // the octopus's after 3 s
        // Long enough for the octopus's 3.9 s skeleton to finish and the overlay to hide.
        w.host->advance(5000);
    } else {
        w.host->advance(2 * kFrame);
    }
    EXPECT_EQ(w.overlay(), "");
    EXPECT_EQ(w.composer().currentSceneName(), "scenes.stage_list");
    // Stricter than the empty overlay name above: the composer must not hold a result scene at
    // all.
    EXPECT_EQ(w.composer().getScene(World::kResult), nullptr);
    EXPECT_EQ(playCount(w), 0);
}

// The children's id is a real ending that has no skeleton, so it must take the same path as an id
// nobody knows.
INSTANTIATE_TEST_SUITE_P(Endings, Sea2Replay,
                         ::testing::Values(ReplayCase{"Dolphin", "イルカエンド", "dolphinEnd"},
                                           ReplayCase{"Octopus", "タコを捕まえる", "takoEnd"},
                                           ReplayCase{"Shark", "サメが怒る", "sharkEnd"},
                                           ReplayCase{"Children", "子どもたち登場", nullptr},
                                           ReplayCase{"Unknown", "no such ending", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// The beach reads only the app's resources: a picture error here is no damaged download.
TEST(Sea2Errors, APictureErrorIsReportedWithoutARedownload) {
    World w;
    w.play();
    // Thrown from a timer so that the error rises inside the engine's own loop, not in the test's
    // body.
    w.host->engine().timers().after(10, [](const eng::TimerEvent&) {
        throw eng::ScriptError("IMG_ERROR: images/stages/hamabe/kanojo/run_1a.png がロードできません");
    });
    // Searches what the local server has received; a request without a path counts as an empty one
    // and is passed over.
    auto reported = [&] {
        for (auto& r : w.server->requests())
            if (r.value("path", "").find("error_reports.php") != std::string::npos) return true;
        return false;
    };
    ASSERT_TRUE(w.host->advanceUntil(reported, 10000));
    EXPECT_TRUE(w.host->platform().native().alerts().open().empty());
    // An isDownloading that was never set counts as false; only a stage marked as downloading
    // fails.
    for (auto* s : w.app().progress().stages().getList()) EXPECT_FALSE(s->isDownloading.value_or(false)) << s->stageId;
}

} // namespace
