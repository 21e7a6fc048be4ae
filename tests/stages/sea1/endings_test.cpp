// The two endings of sea1 at the times their sequences take, from the chase of a retry: the
// limit of 30 s of running chase (held by every pause) and the rod handed to the heroine; what
// comes after an ending began; replays and skips.
#include "sea1_world.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/host/platform.h"
#include "game/app.h"
#include "game/models/ending.h"
#include "game/models/tutorial.h"
#include "game/scenes/stage_visit.h"
#include "game/shell/shell.h"

#include <gtest/gtest.h>

namespace {

using sea1_test::kFrame;
using sea1_test::kKanojo;
using sea1_test::kKareshi;
using sea1_test::World;

constexpr double kLimit = 30000, kMissLength = 12000, kClearLength = 13400;

bool ended(World& w, int n) { return w.scene()->ending() == n; }

TEST(Sea1Limit, ThirtySecondsOfChaseEndInTheMissWhoseResultOpensTwelveSecondsLater) {
    World w;
    w.chase();
    w.advance(kLimit - 2 * kFrame);
    EXPECT_FALSE(w.scene()->ending());
    EXPECT_TRUE(w.scene()->itemList()->group()->isVisible);
    w.advance(3 * kFrame);
    ASSERT_TRUE(ended(w, 2));
    // The chase is over: the bars go, the rod can no longer be given.
    EXPECT_FALSE(w.scene()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.scene()->menuList()->group()->isVisible);
    EXPECT_FALSE(w.skipShown());  // never seen: no skip, yet its blocker takes the taps
    EXPECT_EQ(w.layer().kanojoDropArea()->x, 1280);
    w.tap(kKareshi.x, kKareshi.y);
    w.advance(kMissLength - 3 * kFrame);
    EXPECT_EQ(w.overlay(), "");
    w.advance(3 * kFrame);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "miss"}, {"ending", 2}}));
    EXPECT_EQ(w.overlayAtUnlock(), std::vector<std::string>{World::kResult});
    EXPECT_TRUE(w.stage().isUnlockedEnding(2));
    EXPECT_FALSE(w.stage().isUnlockedEnding(1));
    // The ambience stopped with the close.
    EXPECT_FALSE(w.scene()->visit()->timer("波の音").has_value());
    EXPECT_FALSE(w.scene()->visit()->timer("かもめが鳴きだす").has_value());
}

// Which pause holds the limit, and for how long: the menu's and the hint's popups, and the
// counted pause of two nested holders released one after the other.
struct PauseCase {
    const char* name;
    const char* open;
    const char* close;
};

class Sea1LimitPause : public ::testing::TestWithParam<PauseCase> {};

TEST_P(Sea1LimitPause, APopupOpenInBetweenMovesTheLimitByThePausedTime) {
    const auto& c = GetParam();
    World w;
    w.chase();
    const double start = w.now();
    w.advance(5000);
    const double opened = w.now();
    ASSERT_TRUE(w.tapImage(c.open));
    w.advance(10000);
    ASSERT_TRUE(w.tapImage(c.close));
    const double paused = w.now() - opened;
    EXPECT_EQ(w.scene()->pauseCount, 0);
    w.advance(start + kLimit + paused - 2 * kFrame - w.now());
    EXPECT_FALSE(w.scene()->ending());
    w.advance(3 * kFrame);
    EXPECT_TRUE(ended(w, 2));
}

INSTANTIATE_TEST_SUITE_P(Sea1, Sea1LimitPause,
                         ::testing::Values(PauseCase{"Menu", "ui/stage/menu.png", "ui/menu/close.png"},
                                           PauseCase{"Hint", "ui/stage/hint.png", "ui/hint/close.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Sea1LimitPause, TwoPausesNeedTwoResumes) {
    World w;
    w.chase();
    auto& scene = *w.scene();
    scene.pauseAnimation();
    scene.pauseAnimation();
    scene.resumeAnimation();
    w.advance(kLimit + 1000);
    EXPECT_FALSE(scene.ending());
    scene.resumeAnimation();
    w.advance(kLimit);
    EXPECT_TRUE(ended(w, 2));
}

TEST(Sea1Survey, OnTheFirstPlayTheSurveyTutorialHoldsTheChaseAtItsStart) {
    World w;
    w.retry();
    w.advance(World::kSettle);
    ASSERT_TRUE(w.sees("ui/tutorial/popup1.png"));
    w.advance(kLimit + 5000);
    EXPECT_FALSE(w.scene()->ending());
    EXPECT_EQ(w.layer().group("釣りおじさん")->x, 1800);  // nobody walks meanwhile
    ASSERT_TRUE(w.closeTutorial());
    EXPECT_TRUE(w.stage().tutorial.isCleared("survey"));
    w.advance(kLimit);
    EXPECT_TRUE(ended(w, 2));
}

TEST(Sea1Rod, TheRodFromTheFishermanGivenToTheHeroineHooksTheBoyfriendAtTheNextTap) {
    World w;
    w.chase();
    ASSERT_TRUE(w.tapFisherman());
    EXPECT_TRUE(w.sees("item/turizao.png"));
    ASSERT_TRUE(w.closeItemPopup());
    ASSERT_TRUE(w.sees("ui/tutorial/popup2.png"));  // the first item brings the item tutorial
    ASSERT_TRUE(w.closeTutorial());
    ASSERT_TRUE(w.scene()->itemList()->slots()[0].isFilled);
    ASSERT_TRUE(w.giveRod());
    w.advance(100);
    EXPECT_TRUE(w.layer().hasTurizao());
    EXPECT_FALSE(w.scene()->itemList()->slots()[0].isFilled);  // the slot is free again
    EXPECT_TRUE(w.layer().picture("彼女", "run_turi_1a")->isVisible ||
                w.layer().picture("彼女", "run_turi_1b")->isVisible);
    w.tap(kKareshi.x, kKareshi.y);
    ASSERT_TRUE(ended(w, 1));
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/18seikou.mp3");
    w.advance(kClearLength - 2 * kFrame);
    EXPECT_EQ(w.overlay(), "");
    w.advance(3 * kFrame);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "clear"}, {"ending", 1}}));
    EXPECT_EQ(w.overlayAtUnlock(), std::vector<std::string>{World::kResult});
    EXPECT_TRUE(w.stage().stageData.value("cleared", false));
    // She dragged him home towards 525 to the left in seven growing steps, the stars with him;
    // the result stops the seventh halfway, nearly there on its easing.
    EXPECT_NEAR(w.layer().group("彼氏を釣る")->x, 300 - 525, 6);
    EXPECT_NEAR(w.layer().group("星がチラチラ")->x, 720 - 525, 6);
    // The limit never fires after the hook, whatever pauses come.
    w.scene()->pauseAnimation();
    w.scene()->resumeAnimation();
    w.advance(2 * kLimit);
    EXPECT_EQ(w.overlayAtUnlock().size(), 1u);
    EXPECT_FALSE(w.stage().isUnlockedEnding(2));
}

TEST(Sea1Rod, TheRodDroppedElsewhereGoesBackToItsSlot) {
    World w;
    w.chase();
    ASSERT_TRUE(w.takeRod());
    ASSERT_TRUE(w.dragItem(0, eng::Point{kKareshi.x, kKareshi.y + 300}));
    w.advance(1000);
    EXPECT_FALSE(w.layer().hasTurizao());
    EXPECT_TRUE(w.scene()->itemList()->slots()[0].isFilled);
}

TEST(Sea1Rod, AMissedFishermanHidesAndGivesNothing) {
    World w;
    w.chase();
    auto walker = w.layer().group("釣りおじさん");
    w.advance(9600 + 2 * kFrame);
    EXPECT_EQ(walker->x, -700);
    EXPECT_FALSE(w.tapCentre(walker.group()));  // nothing of him is visible
    EXPECT_FALSE(w.scene()->itemList()->slots()[0].item);
}

TEST(Sea1Dash, WithoutTheRodATapMakesHerDashThatNeverReachesHimAndTapsMeanwhileDoNothing) {
    World w;
    w.chase();
    w.advance(World::kSettle);
    auto heroine = w.layer().group("彼女").group();
    w.tap(kKareshi.x, kKareshi.y);
    EXPECT_TRUE(w.layer().isOitsume());
    double furthest = 0;
    for (int t = 0; t < 240; ++t) {  // 4 s in frames
        furthest = std::max(furthest, heroine->x);
        if (t == 120) w.tap(kKareshi.x, kKareshi.y);  // mid-dash: nothing new starts
        else w.advance(kFrame);
    }
    EXPECT_GE(furthest, 80);
    EXPECT_LE(furthest, 100);
    w.advance(3 * kFrame);
    EXPECT_FALSE(w.layer().isOitsume());
    EXPECT_EQ(heroine->x, 0);
    EXPECT_FALSE(w.scene()->ending());
    // The run frames are back.
    auto run = w.scene()->visit()->timer(game::sea1::StageLayer::kHeroineRun);
    ASSERT_TRUE(run);
    EXPECT_FALSE(w.host->engine().timers().isPaused(*run));
}

TEST(Sea1Dash, TheRodDroppedDuringADashEndsItAtOnce) {
    World w;
    w.chase();
    ASSERT_TRUE(w.takeRod());
    w.tap(kKareshi.x, kKareshi.y);
    w.advance(1500);
    ASSERT_TRUE(w.layer().isOitsume());
    ASSERT_TRUE(w.giveRod());
    w.advance(kFrame);
    EXPECT_FALSE(w.layer().isOitsume());
    EXPECT_EQ(w.layer().group("彼女")->x, 0);
    EXPECT_TRUE(w.layer().hasTurizao());
}

TEST(Sea1Dash, AtTheLimitADashEndsAtOnceBeforeSheRunsOn) {
    World w;
    w.chase();
    w.advance(kLimit - 1000);
    w.tap(kKareshi.x, kKareshi.y);
    w.advance(1000 + 2 * kFrame);
    ASSERT_TRUE(ended(w, 2));
    EXPECT_FALSE(w.layer().isOitsume());
    EXPECT_LT(w.layer().group("彼女")->x, 10);  // back at 0, now on her way to 100
}

// A replay of each ending over the collection.
struct ReplayCase {
    int ending;
    double begins;  // ms after the replay's show "did"
    double length;  // from there to its end
};

class Sea1Replay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(Sea1Replay, PlaysTheEndingAloneUnlocksNothingAndHidesItself) {
    const auto& c = GetParam();
    World w;
    w.retry();
    w.stage().endings.at(c.ending)->setUnlockedForDebug(true);
    w.replay(c.ending);
    ASSERT_EQ(w.overlay(), World::kScene);
    EXPECT_EQ(w.scene()->prologue(), nullptr);
    EXPECT_EQ(w.layer().shows(), 0);
    EXPECT_TRUE(w.layer().showAnimOnly());
    // Ending 2 waits its 1 s with the bars up; ending 1 begins at once.
    EXPECT_EQ(w.scene()->itemList()->group()->isVisible, c.begins > 0);
    w.advance(c.begins + 2 * kFrame);
    EXPECT_FALSE(w.scene()->itemList()->group()->isVisible);
    EXPECT_TRUE(w.skipShown());
    w.advance(c.length - 4 * kFrame);
    EXPECT_EQ(w.overlay(), World::kScene);
    w.advance(3 * kFrame);
    EXPECT_EQ(w.overlay(), "");
    EXPECT_EQ(w.composer().getScene(World::kResult), nullptr);
    EXPECT_TRUE(w.overlayAtUnlock().empty());
    EXPECT_FALSE(w.stage().stageData.value("cleared", false));
    ASSERT_NE(w.collection(), nullptr);
    EXPECT_EQ(w.collection()->resumes, 1);
}

TEST_P(Sea1Replay, ASkippedReplayHidesAtOnce) {
    const auto& c = GetParam();
    World w;
    w.retry();
    w.stage().endings.at(c.ending)->setUnlockedForDebug(true);
    w.replay(c.ending);
    w.advance(c.begins + 500);
    ASSERT_TRUE(w.skipShown());
    ASSERT_TRUE(w.tapSkip());
    w.advance(20);
    EXPECT_EQ(w.overlay(), "");
    EXPECT_EQ(w.composer().getScene(World::kResult), nullptr);
    EXPECT_EQ(w.collection()->resumes, 1);
}

INSTANTIATE_TEST_SUITE_P(Sea1, Sea1Replay,
                         ::testing::Values(ReplayCase{1, 0, kClearLength}, ReplayCase{2, 1000, kMissLength}),
                         [](const auto& info) { return "Ending" + std::to_string(info.param.ending); });

// Whether some channel holds the file, playing or paused.
bool sounding(World& w, const std::string& file) {
    auto& audio = w.app().platform().audio();
    for (int ch = 1; ch <= eng::Audio::kChannelCount; ++ch) {
        auto s = audio.channelState(ch);
        if (s && s->source.size() >= file.size() && s->source.compare(s->source.size() - file.size(), file.size(), file) == 0)
            return true;
    }
    return false;
}

// A seen ending's skip opens its result at once and tells the model nothing again. Ending 1's
// skip comes 2 s after the tap, while the reel turns: it plays its one turn out under the result.
class Sea1Skip : public ::testing::TestWithParam<int> {};

TEST_P(Sea1Skip, ASeenEndingSkipsToItsResultAndNothingOfItRunsOn) {
    const int n = GetParam();
    World w;
    w.chase();
    w.stage().endings.at(n)->setUnlockedForDebug(true);
    if (n == 1) {
        ASSERT_TRUE(w.takeRod());
        ASSERT_TRUE(w.giveRod());
        w.advance(100);
        w.tap(kKareshi.x, kKareshi.y);
    } else {
        w.advance(kLimit + 100);
    }
    ASSERT_TRUE(ended(w, n));
    w.advance(2000);
    if (n == 1) {
        EXPECT_TRUE(sounding(w, "se/16real.mp3"));
    }
    ASSERT_TRUE(w.skipShown());
    ASSERT_TRUE(w.tapSkip());
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", n == 1 ? "clear" : "miss"}, {"ending", n}}));
    EXPECT_TRUE(w.overlayAtUnlock().empty());
    w.advance(1500);
    EXPECT_FALSE(sounding(w, "se/16real.mp3")) << "the reel turns once";
    w.advance(18500);
    EXPECT_TRUE(w.overlayAtUnlock().empty());
    EXPECT_FALSE(w.stage().stageData.value("cleared", false));
}

INSTANTIATE_TEST_SUITE_P(Sea1, Sea1Skip, ::testing::Values(1, 2),
                         [](const auto& info) { return "Ending" + std::to_string(info.param); });

TEST(Sea1Entry, ARetryGoesStraightToTheChaseAndTheBeachMusicOutlivesTheHide) {
    World w;
    w.chase();
    EXPECT_EQ(w.scene()->prologue(), nullptr);
    EXPECT_FALSE(w.scene()->views().count("prologueLayer"));
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_FALSE(w.skipShown());
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/8sea.mp3");
    w.host->app().shell().sceneChange.gotoScene(World::kCollection);
    w.advance(World::kSettle + 1500);
    EXPECT_EQ(w.current(), World::kCollection);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/8sea.mp3");
}

} // namespace
