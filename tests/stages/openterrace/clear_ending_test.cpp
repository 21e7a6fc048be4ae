// The clear ending: the red dish served once the couple's table is cleared, tapped; the giant
// heroine sends her boyfriend flying after her skeleton's "up_scroll", and the result opens
// 23 s later, before the stage is cleared; a replay reaches its end without clearing anything.
#include "terrace_world.h"

#include "game/app.h"
#include "game/stages/openterrace/terrace_art.h"
#include "game/stages/openterrace/terrace_steps.h"

#include <gtest/gtest.h>

namespace {

using namespace game::openterrace;
using terrace_test::kFrame;
using terrace_test::World;

const eng::SceneParams kClearOne{{"result", "clear"}, {"ending", 1}};
// From the tap: 5000 to the giant, her "up_scroll" 2000 into it, then 23000.
constexpr double kClearEnding = 5000 + 2000 + 23000;

void serveRedDish(World& w) {
    w.retry();
    w.advance(35000 + 2 * kFrame);
    w.takeMenu(key::redMenu, "menu");
    w.giveChef("menu");
    w.advance(6000 + 1000 + 1500);
}

TEST(ClearEnding, OpensItsResultAfterTheChaseThenClearsTheStage) {
    World w;
    serveRedDish(w);
    ASSERT_TRUE(w.shows(key::redDish, "kinoko_ryouri"));
    ASSERT_TRUE(w.tapSeen(key::redDish, "kinoko_ryouri"));
    EXPECT_EQ(w.terraceScene()->ending(), 1);
    EXPECT_FALSE(w.skipShown());
    w.advance(5000 + 2000 + 3000 + 2100);  // past the punch
    EXPECT_TRUE(w.shows(key::bijo, "odoroku"));
    EXPECT_TRUE(w.shows(key::kareshiTukue, "kareshi_tukue_clear"));
    w.advance(kClearEnding - 12100 - 20 * kFrame);
    EXPECT_EQ(w.overlay(), "") << "too early";
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay() == World::kResult; }, 40 * kFrame));
    EXPECT_EQ(w.resultParams(), kClearOne);
    ASSERT_EQ(w.unlocks().size(), 1u);
    EXPECT_EQ(w.unlocks()[0].ending, 1);
    EXPECT_EQ(w.unlocks()[0].overlay, World::kResult);
    EXPECT_TRUE(w.stage().isCleared());
}

TEST(ClearEnding, ASeenEndingSkipsToTheClearResult) {
    World w;
    w.stage().clear();
    const auto before = w.unlocks().size();
    serveRedDish(w);
    ASSERT_TRUE(w.tapSeen(key::redDish, "kinoko_ryouri"));
    w.advance(500);
    ASSERT_TRUE(w.tapSkip());
    w.advance(2 * kFrame);
    EXPECT_EQ(w.resultParams(), kClearOne);
    w.advance(30000);
    EXPECT_EQ(w.unlocks().size(), before);
}

TEST(ClearEnding, AReplayReachesTheEndAndClearsNothing) {
    World w;
    w.replay(1);
    w.advance(2 * kFrame);
    EXPECT_TRUE(w.shows(key::kanojo, "eat_1"));
    ASSERT_TRUE(w.advanceUntil([&] { return w.collection() && w.collection()->resumes == 1; }, kClearEnding + 3000));
    EXPECT_EQ(w.resultParams(), nullptr);
    EXPECT_TRUE(w.unlocks().empty());
    EXPECT_FALSE(w.stage().isCleared());
}

} // namespace
