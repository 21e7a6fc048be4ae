// The three endings of denchu: each reached by its decisive act, its result 1000 ms after its
// skeleton, the unlock after the overlay; taps while it runs; replays; skips, which run the same
// end at once and so tell the model again.
#include "denchu_world.h"

#include "engine/core/engine.h"
#include "game/models/ending.h"
#include "game/scenes/stage_visit.h"

#include <gtest/gtest.h>

namespace {

using denchu_test::World;
using game::denchu::EndingAnimations;
using game::denchu::StreetLife;
constexpr double kFrame = World::kFrame;

struct EndingCase {
    int ending;
    const char* result;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << "ending " << c.ending; }

// The decisive act of ending n, from a stage in play: the hammer then the pole's foot, the
// boyfriend, the cola's can thrown at him.
void reach(World& w, int n) {
    switch (n) {
    case 1:
        w.giveHammer();
        w.tapFoot();
        break;
    case 2: w.tapArea("kareshiArea"); break;
    case 3:
        w.getCola();
        w.drinkCola();
        ASSERT_TRUE(w.dropOn(w.layer().items().itemAkikan, "kareshiArea"));
        break;
    }
    ASSERT_EQ(w.scene()->ending(), n);
}

class EndingRoad : public ::testing::TestWithParam<EndingCase> {};

TEST_P(EndingRoad, TheResultOpensASecondAfterTheSkeletonThenTheModelHears) {
    const auto& c = GetParam();
    World w;
    w.tutorialsSeen();
    w.retryToPlay();
    reach(w, c.ending);
    auto skelo = w.layer().endings().skeleton(c.ending);
    EXPECT_TRUE(skelo->isAnimationStarted());
    EXPECT_FALSE(w.scene()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.scene()->menuList()->group()->isVisible);
    // Other decisive acts while it plays reach nothing.
    w.tapArea("kareshiArea");
    w.tapFoot();
    w.advance(w.skeletonMs(c.ending) + EndingAnimations::kAfterSkeleton - 3 * kFrame);
    EXPECT_FALSE(skelo->isAnimationStarted());  // stopped at its end, the second counts
    EXPECT_EQ(w.overlay(), "");
    w.advance(6 * kFrame);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", c.result}, {"ending", c.ending}}));
    ASSERT_EQ(w.unlocks().size(), 1u);
    EXPECT_EQ(w.unlocks()[0].ending, c.ending);
    EXPECT_EQ(w.unlocks()[0].overlay, World::kResult);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(w.stage().isUnlockedEnding(n), n == c.ending) << n;
    EXPECT_EQ(w.stage().stageData.value("cleared", false), c.ending == 1);
    // The stage's pause routine left every timer of the visit paused under the result.
    auto& timers = w.host->engine().timers();
    auto cat = w.scene()->visit()->timer(StreetLife::kCatSleeps);
    ASSERT_TRUE(cat);
    EXPECT_TRUE(timers.isPaused(*cat));
    w.advance(5000);
    EXPECT_EQ(w.unlocks().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Denchu, EndingRoad,
                         ::testing::Values(EndingCase{1, "clear"}, EndingCase{2, "failure"}, EndingCase{3, "failure"}),
                         [](const auto& info) { return "Ending" + std::to_string(info.param.ending); });

// From the stage list: the card, its download, the prologue skipped, the survey of the intro.
TEST(DenchuRoad, FromTheStageListThroughTheDownloadToTheCatEnding) {
    World w;
    ASSERT_TRUE(w.enterFromStageList("stage_select/4.png"));
    EXPECT_TRUE(w.stage().isDownloaded());
    ASSERT_TRUE(w.skipShown());
    w.skipPrologue(game::denchu::PrologueLayer::kSkipFade);
    w.advance(World::kIntro);
    EXPECT_TRUE(w.closeTutorial());  // the survey, at the intro's end
    w.tapArea("kareshiArea");
    w.advance(w.skeletonMs(2) + EndingAnimations::kAfterSkeleton + 3 * kFrame);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "failure"}, {"ending", 2}}));
    EXPECT_TRUE(w.stage().isUnlockedEnding(2));
}

class EndingReplay : public ::testing::TestWithParam<EndingCase> {};

TEST_P(EndingReplay, PlaysTheEndingAloneUnlocksNothingAndHidesItself) {
    const auto& c = GetParam();
    World w;
    w.tutorialsSeen();
    w.replay(c.ending);
    ASSERT_EQ(w.overlay(), w.sceneName());
    // No play under it: no intro, no street loops, no prologue.
    EXPECT_FALSE(w.tapsBlocked());
    EXPECT_FALSE(w.scene()->visit()->timer(StreetLife::kShoesTwitch));
    EXPECT_EQ(w.scene()->prologue(), nullptr);
    EXPECT_TRUE(w.layer().endings().skeleton(c.ending)->isAnimationStarted());
    w.advance(w.skeletonMs(c.ending) + EndingAnimations::kAfterSkeleton + 3 * kFrame + World::kSettle);
    EXPECT_EQ(w.overlay(), "");
    EXPECT_EQ(w.current(), World::kCollection);
    EXPECT_TRUE(w.resultParams().is_null());
    EXPECT_TRUE(w.unlocks().empty());
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(w.stage().isUnlockedEnding(n));
    EXPECT_EQ(w.collection()->resumes, 1);
}

INSTANTIATE_TEST_SUITE_P(Denchu, EndingReplay,
                         ::testing::Values(EndingCase{1, "clear"}, EndingCase{2, "failure"}, EndingCase{3, "failure"}),
                         [](const auto& info) { return "Ending" + std::to_string(info.param.ending); });

// An ending seen before: its skip shows, and a tap on it runs the ending's end at once: the
// skeleton stops, the result opens and the model is told again (here it hears, as the ending
// was locked again behind the button's back).
TEST_P(EndingReplay, ASkipRunsTheEndAtOnceAndTellsTheModelAgain) {
    const auto& c = GetParam();
    World w;
    w.stage().unlockEnding(c.ending);  // (which would bring the item tutorial back)
    w.tutorialsSeen();
    w.retryToPlay();
    reach(w, c.ending);
    w.advance(1000);
    ASSERT_TRUE(w.skipShown());
    w.stage().endings.at(c.ending)->setUnlockedForDebug(false);
    const std::size_t heard = w.unlocks().size();
    ASSERT_TRUE(w.tapSkip());
    w.advance(kFrame);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", c.result}, {"ending", c.ending}}));
    ASSERT_EQ(w.unlocks().size(), heard + 1);
    EXPECT_EQ(w.unlocks().back().overlay, World::kResult);
    EXPECT_FALSE(w.layer().endings().skeleton(c.ending)->isAnimationStarted());
    w.advance(w.skeletonMs(c.ending) + 2000);
    EXPECT_EQ(w.unlocks().size(), heard + 1);  // the skeleton's own end never comes
}

// An ending never seen: its skip stays hidden, yet taps on the stage are blocked.
TEST(DenchuSkip, AnEndingNeverSeenShowsNoSkipButBlocksTheStage) {
    World w;
    w.tutorialsSeen();
    w.retryToPlay();
    w.tapArea("kareshiArea");
    w.advance(500);
    EXPECT_FALSE(w.skipShown());
    EXPECT_FALSE(w.tapSkip());
    w.tapFoot();
    w.tapArea("notReachRect");
    EXPECT_FALSE(w.layer().heroine().isJumping);
}

} // namespace

namespace {

// The music of an ending as its skeleton's events bring it in, and the prologue's music of the
// build replaced: ending 1 its own from its start, 2 and 3 the stage's until their failure cue.
struct MusicCase {
    int ending;
    bool replay;
    double at;  // ms into the ending
    const char* music;
};

void PrintTo(const MusicCase& c, std::ostream* os) {
    *os << "ending " << c.ending << (c.replay ? " replayed" : "") << " at " << c.at;
}

class EndingMusic : public ::testing::TestWithParam<MusicCase> {};

TEST_P(EndingMusic, TheSkeletonsEventsBringTheEndingsMusic) {
    const auto& c = GetParam();
    World w;
    w.tutorialsSeen();
    if (c.replay) {
        w.replay(c.ending);
    } else {
        w.retryToPlay();
        EXPECT_TRUE(w.host->app().sound.bgmFile().ends_with("bgm/10dentyu.mp3"));
        reach(w, c.ending);
    }
    w.advance(c.at);
    EXPECT_TRUE(w.host->app().sound.bgmFile().ends_with(c.music)) << w.host->app().sound.bgmFile();
}

INSTANTIATE_TEST_SUITE_P(Denchu, EndingMusic,
                         ::testing::Values(MusicCase{1, false, 200, "bgm/18seikou.mp3"},
                                           MusicCase{2, false, 200, "bgm/10dentyu.mp3"},
                                           MusicCase{2, false, 700, "bgm/16sippai.mp3"},
                                           MusicCase{3, false, 700, "bgm/16sippai.mp3"},
                                           MusicCase{2, true, 200, "bgm/10dentyu.mp3"},
                                           MusicCase{1, true, 200, "bgm/18seikou.mp3"}));

// The cat ending's cues: the cat's cry 500 ms after the cut-in, the street shaken when the heroine
// falls.
TEST(DenchuEndingCues, TheCatEndingCriesAndShakesTheStreet) {
    World w;
    w.tutorialsSeen();
    w.retryToPlay();
    w.tapArea("kareshiArea");
    w.advance(600);
    auto cry = w.scene()->visit()->timer("猫の鳴き声");
    ASSERT_TRUE(cry);
    EXPECT_TRUE(w.host->engine().timers().isPending(*cry));
    auto street = w.layer().layer();
    bool shaken = false;
    for (int i = 0; i < 150 && !shaken; ++i) {  // the fall comes at 2.5 s
        w.advance(kFrame);
        shaken = street->x != 0 || street->y != 0;
    }
    EXPECT_TRUE(shaken);
    w.advance(1000);
    EXPECT_DOUBLE_EQ(street->x, 0);
    EXPECT_DOUBLE_EQ(street->y, 0);
}

} // namespace
