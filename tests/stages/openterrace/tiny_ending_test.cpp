// The tiny-heroine ending: the blue dish served from the poison menu, tapped; the heroine shrinks,
// the black cover turns the scene to the tiny heroine and the dog, and the result opens when her
// daze ends; a skip during the black cover keeps the tiny-heroine scene from ever starting.
#include "terrace_world.h"

#include "game/app.h"
#include "game/stages/openterrace/terrace_art.h"
#include "game/stages/openterrace/terrace_steps.h"

#include <gtest/gtest.h>

namespace {

using namespace game::openterrace;
using terrace_test::kFrame;
using terrace_test::World;

const eng::SceneParams kMissFour{{"result", "miss"}, {"ending", 4}};
// From the tap: 12000 to the cover, 500 in, the dog woken (4 s) and talked to (3 s), 500 in
// again, then 10500 of the squashed heroine.
constexpr double kTinyEnding = 12000 + 500 + 4000 + 3000 + 500 + 10500;

void serveBlueDish(World& w) {
    w.retry();
    w.advance(World::kSettle);
    w.tapSeen(key::chef, "normal");
    w.takeMenu(key::dokuMenu, "menu_aokinoko");
    w.giveChef("dokuMenu");
    w.advance(6000 + 1000 + 1500);  // served, and the scroll that lets taps pass again
}

TEST(TinyEnding, OpensItsResultWhenTheDazeEndsThenTellsTheModelOnce) {
    World w;
    serveBlueDish(w);
    ASSERT_TRUE(w.shows(key::blueDish, "aokinoko_ryouri"));
    ASSERT_TRUE(w.tapSeen(key::blueDish, "aokinoko_ryouri"));
    EXPECT_EQ(w.terraceScene()->ending(), 4);
    EXPECT_TRUE(w.shows(key::kanojo, "eat_1"));
    w.advance(9000 + 2 * kFrame);
    EXPECT_TRUE(w.shows(key::kanojo, "small_4"));
    w.advance(kTinyEnding - 9000 - 20 * kFrame);
    EXPECT_EQ(w.overlay(), "") << "too early";
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay() == World::kResult; }, 40 * kFrame));
    EXPECT_EQ(w.resultParams(), kMissFour);
    ASSERT_EQ(w.unlocks().size(), 1u);
    EXPECT_EQ(w.unlocks()[0].ending, 4);
    EXPECT_EQ(w.unlocks()[0].overlay, World::kResult);
}

TEST(TinyEnding, ASkipInTheBlackCoverKeepsTheTinySceneFromStarting) {
    World w;
    w.stage().unlockEnding(4);
    serveBlueDish(w);
    ASSERT_TRUE(w.tapSeen(key::blueDish, "aokinoko_ryouri"));
    w.advance(12000 + 250);  // the cover half in
    ASSERT_TRUE(w.tapSkip());
    w.advance(2 * kFrame);
    EXPECT_EQ(w.resultParams(), kMissFour);
    w.advance(3000);
    auto okosu = w.terraceScene()->skelo(skel::buruzouOkosu);
    EXPECT_TRUE(!okosu || !okosu->isAnimationStarted());
    EXPECT_FALSE(w.hidden(key::kanojoIsu));  // the full black never came
}

TEST(TinyEnding, AReplayReachesTheEndAndUnlocksNothing) {
    World w;
    w.replay(4);
    ASSERT_TRUE(w.advanceUntil([&] { return w.collection() && w.collection()->resumes == 1; }, kTinyEnding + 3000));
    EXPECT_EQ(w.resultParams(), nullptr);
    EXPECT_TRUE(w.unlocks().empty());
}

} // namespace
