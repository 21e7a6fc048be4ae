// The terrace before and during play: what shows at the build, the prologue that hands over to
// play once (no skip button), the retry that starts the walk and the meal at once, the meal that
// frees the red menu 35 s after it starts (later by every pause, two pauses losing nothing), and
// the heart sound that follows the view and the item bar.
#include "terrace_world.h"

#include "game/app.h"
#include "game/stages/openterrace/terrace_art.h"
#include "game/stages/openterrace/terrace_steps.h"

#include <gtest/gtest.h>

namespace {

using namespace game::openterrace;
using terrace_test::kFrame;
using terrace_test::kPrologue;
using terrace_test::World;

TEST(Build, ShowsTheMealTheDogMenuAndTheHeroineAndHidesTheRest) {
    World w;
    w.play();
    EXPECT_TRUE(w.shows(key::coupleMeal, "gohan_1"));
    EXPECT_TRUE(w.shows(key::dogMenu, "menu_dog"));
    EXPECT_TRUE(w.shows(key::kanojo, "hakken"));
    for (const char* k : {key::bane, key::blueDish, key::redDish, key::redMenu, key::dokuMenu, key::staff,
                          key::kaori, key::stars, key::dust, key::others, key::fireBall})
        EXPECT_TRUE(w.hidden(k)) << k;
}

TEST(Prologue, BlocksTheTerraceShowsNoSkipAndHandsOverOnce) {
    World w;
    w.play();
    w.advance(World::kSettle);
    EXPECT_FALSE(w.skipShown());
    EXPECT_TRUE(w.layer().prologueFilterUp());
    EXPECT_FALSE(w.terraceScene()->itemList()->group()->isVisible);
    EXPECT_TRUE(w.shows(key::bikkuri, "hakken_hukidashi"));
    EXPECT_FALSE(w.layer().meal().started());
    w.advance(kPrologue);
    EXPECT_FALSE(w.layer().prologueFilterUp());
    EXPECT_TRUE(w.terraceScene()->itemList()->group()->isVisible);
    EXPECT_TRUE(w.hidden(key::bikkuri));
    EXPECT_TRUE(w.layer().meal().started());
    EXPECT_DOUBLE_EQ(w.offset().y, kLowerHalf);
    EXPECT_EQ(w.showDids(), 1);
    EXPECT_EQ(w.app().sound.bgmFile(), w.app().settings.AudioDir + "bgm/15dounyu1.mp3");
}

TEST(Retry, StartsTheWalkAndTheMealAtOnceOnTheLowerHalf) {
    World w;
    w.retry();
    w.advance(World::kSettle);
    EXPECT_FALSE(w.layer().prologueFilterUp());
    EXPECT_TRUE(w.terraceScene()->itemList()->group()->isVisible);
    EXPECT_TRUE(w.layer().meal().started());
    EXPECT_TRUE(w.shows(key::kanojo, "normal_1") || w.shows(key::kanojo, "normal_2"));
    EXPECT_TRUE(w.hidden(key::bikkuri));
    EXPECT_DOUBLE_EQ(w.offset().y, kLowerHalf);
}

// The red menu shows when the meal's last step runs: 35 s after it starts plus any pause.
struct MealCase {
    const char* name;
    int pauses;      // pauses in a row before the one resume
    double pausedMs; // how long the meal stays paused
};

class Meal : public ::testing::TestWithParam<MealCase> {};

TEST_P(Meal, FreesTheRedMenuThirtyFiveSecondsInPlusThePause) {
    const auto c = GetParam();
    World w;
    w.retry();
    w.advance(10000);
    for (int i = 0; i < c.pauses; ++i) w.layer().meal().pause();
    w.advance(c.pausedMs);
    if (c.pauses > 0) w.layer().meal().resume();
    w.advance(25000 - 2 * kFrame);
    EXPECT_TRUE(w.hidden(key::redMenu));
    w.advance(4 * kFrame);
    EXPECT_TRUE(w.shows(key::redMenu, "menu")) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Terrace, Meal,
                         ::testing::Values(MealCase{"unpaused", 0, 0}, MealCase{"pausedOnce", 1, 6000},
                                           MealCase{"pausedTwice", 2, 6000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Meal, RunsOnThroughThePauseProtocol) {
    World w;
    w.retry();
    w.advance(10000);
    w.terraceScene()->pauseAnimation();
    w.advance(25000 + 2 * kFrame);
    EXPECT_TRUE(w.shows(key::redMenu, "menu"));
}

TEST(HeartSound, FollowsTheViewAndTheItemBar) {
    World w;
    w.retry();
    w.advance(World::kSettle);
    EXPECT_EQ(w.layer().heartChannel(), std::nullopt);  // the lower half is in view
    w.look(0, -400);
    w.advance(200);
    ASSERT_TRUE(w.layer().heartChannel());
    auto& audio = w.app().platform().audio();
    const int channel = *w.layer().heartChannel();
    EXPECT_TRUE(audio.isPlaying(channel));
    w.look(0, kLowerHalf);
    w.advance(200);
    EXPECT_TRUE(audio.isPaused(channel));
    w.terraceScene()->itemList()->group()->isVisible = false;
    w.look(0, 0);
    w.advance(200);
    EXPECT_TRUE(audio.isPaused(channel));
    w.terraceScene()->itemList()->group()->isVisible = true;
    w.advance(200);
    EXPECT_TRUE(audio.isPlaying(channel));
    EXPECT_EQ(*w.layer().heartChannel(), channel);
}

} // namespace

namespace {

// The heart loop paused by a view of the lower half gives its channel back when the scene hides:
// a paused channel left behind would take one more channel at every visit.
TEST(HeartSound, APausedLoopGivesItsChannelBackWhenTheSceneHides) {
    World w;
    w.retry();
    w.advance(World::kSettle);
    w.look(0, -400);
    w.advance(200);
    ASSERT_TRUE(w.layer().heartChannel());
    const int channel = *w.layer().heartChannel();
    auto& audio = w.app().platform().audio();
    w.look(0, kLowerHalf);
    w.advance(200);
    ASSERT_TRUE(audio.isPaused(channel));
    w.composer().gotoScene("scenes.stage_list");
    w.advance(1500);
    EXPECT_FALSE(audio.isActive(channel));
}

} // namespace
