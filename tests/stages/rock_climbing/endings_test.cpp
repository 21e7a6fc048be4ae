// The cliff's endings at the times their sequences take: the ladder tapped (3) and the chick
// left unfed until cycle 7 (2); what the bars and the skip do once an ending has begun; a skip
// that leaves the ending's skeleton nothing to open again; replays over the collection.
#include "cliff_world.h"

#include "game/models/ending.h"

#include <gtest/gtest.h>

namespace {

using cliff_test::kFrame;
using cliff_test::World;
using namespace cliff_test;

// The ladder's tap area spans y 2400 to 3000 of the cliff; after cycle 5 its foot is on screen.
constexpr eng::Point kLadderFoot{330, 2950};
constexpr double kLadderFall = 13800, kChickFall = 9000;
// The clear animation starts 2300 ms in, the stone one 5300 ms in.
constexpr double kClearAt = 2300, kStoneAt = 5300;
// The steps run one after another, each a frame late at most.
constexpr double kLate = 10 * kFrame;

void tapLadder(World& w) {
    w.retry();
    ASSERT_TRUE(w.climbTo(5));
    w.tapCliff(kLadderFoot);
    ASSERT_EQ(w.cliff()->ending(), 3);
}

void expectResultAt(World& w, double at, int ending, const char* result) {
    w.advance(at - 2 * kFrame);
    EXPECT_EQ(w.overlay(), "");
    w.advance(2 * kFrame + kLate);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", result}, {"ending", ending}}));
    EXPECT_EQ(w.overlayAtUnlock(), std::vector<std::string>{World::kResult});
    EXPECT_TRUE(w.stage().isUnlockedEnding(ending));
}

TEST(CliffLadder, ATapOnTheLadderTearsItAndTheResultOpensWhenTheFallAnimationCompletes) {
    World w;
    tapLadder(w);
    EXPECT_FALSE(w.cliff()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.cliff()->menuList()->group()->isVisible);
    EXPECT_FALSE(w.skipShown());  // never seen: no skip, yet its blocker takes the taps
    w.advance(600);
    EXPECT_TRUE(w.layer().startedAnim);
    EXPECT_EQ(w.camera().x, 0);
    EXPECT_EQ(w.camera().y, -1400);
    EXPECT_TRUE(w.layer().climb().isPaused());
    const int cycles = w.cycles();
    expectResultAt(w, kLadderFall + kHashigoEnd - 600, 3, "miss");
    EXPECT_EQ(w.cycles(), cycles);  // the climb stayed held
    EXPECT_EQ(w.unlocks().size(), 1u);
}

TEST(CliffChick, SevenCyclesWithTheChickUnfedEndInItsFlocksAttack) {
    World w;
    w.retry();
    ASSERT_TRUE(w.advanceUntil([&] { return w.cycles() == 4; }, 8000));
    w.advance(400);
    EXPECT_EQ(w.camera().y, -2860);
    EXPECT_FALSE(w.cliff()->ending());
    ASSERT_TRUE(w.advanceUntil([&] { return w.cliff()->ending().has_value(); }, 4000));
    EXPECT_EQ(w.cycles(), 7);
    EXPECT_EQ(w.cliff()->ending(), 2);
    w.advance(600);
    EXPECT_EQ(w.camera().y, -2700);  // the ending's camera ends last
    expectResultAt(w, kChickFall + kKotoriEnd - 600, 2, "miss");
}

// A skip of a seen ending opens the result at once; the ending's skeleton, stopped, never opens
// it again nor tells the model a second time.
TEST(CliffSkip, ASkipOpensTheResultOnceAndTheSkeletonsEndNeverComes) {
    World w;
    w.stage().unlockEnding(3);
    const auto before = w.unlocks().size();
    tapLadder(w);
    w.advance(500);
    ASSERT_TRUE(w.skipShown());
    ASSERT_TRUE(w.tapSkip());
    w.advance(World::kSettle);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "miss"}, {"ending", 3}}));
    EXPECT_EQ(w.unlocks().size(), before);
    w.advance(kLadderFall + kHashigoEnd + 1000);
    EXPECT_FALSE(w.cliff()->skelo("hashigoEnding")->isAnimationStarted());
    EXPECT_EQ(w.unlocks().size(), before);
}

// A skip in the last skeleton: it stops there.
TEST(CliffSkip, ASkipDuringTheLastSkeletonStopsIt) {
    World w;
    w.stage().unlockEnding(2);
    const auto before = w.unlocks().size();
    w.retry();
    ASSERT_TRUE(w.advanceUntil([&] { return w.cliff()->ending().has_value(); }, 12000));
    w.advance(kChickFall + 1000);
    ASSERT_TRUE(w.cliff()->skelo("kotoriEnding")->isAnimationStarted());
    ASSERT_TRUE(w.tapSkip());
    w.advance(World::kSettle + kKotoriEnd);
    EXPECT_EQ(w.overlay(), World::kResult);
    EXPECT_FALSE(w.cliff()->skelo("kotoriEnding")->isAnimationStarted());
    EXPECT_EQ(w.unlocks().size(), before);
}

struct ReplayCase {
    int ending;
    double ends;  // ms after the replay's show "did"
};

class CliffReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(CliffReplay, PlaysTheEndingAloneAndHandsBackToTheCollection) {
    const auto& c = GetParam();
    World w;
    w.replay(c.ending);
    const auto before = w.unlocks().size();
    ASSERT_NE(w.cliff()->stage(), nullptr);
    EXPECT_EQ(w.cliff()->ending(), c.ending);
    w.advance(c.ends + kLate + World::kSettle);
    EXPECT_EQ(w.collection()->resumes, 1);
    EXPECT_EQ(w.unlocks().size(), before);
    EXPECT_NE(w.overlay(), World::kResult);
}

INSTANTIATE_TEST_SUITE_P(Cliff, CliffReplay,
                         ::testing::Values(ReplayCase{1, kClearAt + kClearEnd}, ReplayCase{2, kChickFall + kKotoriEnd},
                                           ReplayCase{3, kLadderFall + kHashigoEnd}, ReplayCase{4, kStoneAt + kBoroEnd}),
                         [](const auto& info) { return "Ending" + std::to_string(info.param.ending); });

} // namespace
