// The house's four endings played from the start: each opens the result overlay at its time
// with its result and ending, and only then tells the model (the stage cleared once for
// ending 1); a first-time ending cannot be skipped and takes no tap; a seen one skips at once
// and tells the model nothing new; replays open no result and unlock nothing.
#include "house_moves.h"

#include "game/app.h"
#include "game/models/ending.h"
#include "game/stages/kareshi_sagasu/house_art.h"

#include <gtest/gtest.h>

namespace {

using house_test::kEndingAt;
using house_test::kFrame;
using house_test::World;
using namespace game::kareshi_sagasu;

const char* resultOf(int n) { return n == 1 ? "clear" : "miss"; }

class EndingRoad : public ::testing::TestWithParam<int> {};

TEST_P(EndingRoad, OpensItsResultAtItsTimeThenTellsTheModelOnce) {
    const int n = GetParam();
    World w;
    w.playHouse();
    house_test::prepareEnding(w, n);
    ASSERT_EQ(w.house()->ending(), std::nullopt);
    house_test::decisiveAct(w, n);
    EXPECT_EQ(w.house()->ending(), n);
    EXPECT_FALSE(w.skipShown());  // seen for the first time: no skip
    for (const char* other : {"yukaShippai", "hibiArea", "hashiraKuzusu", "hanabi", "match"}) w.tapArea(other);
    w.advance(kEndingAt[n] - 6 * kFrame);
    EXPECT_EQ(w.overlay(), "") << "too early";
    ASSERT_TRUE(w.waitFor([&] { return w.overlay() == World::kResult; }, 12 * kFrame));
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", resultOf(n)}, {"ending", n}}));
    ASSERT_EQ(w.unlocks().size(), 1u);
    EXPECT_EQ(w.unlocks()[0].ending, n);
    EXPECT_EQ(w.unlocks()[0].overlay, World::kResult);
    EXPECT_EQ(w.stage().isCleared(), n == 1);
    for (int e = 1; e <= 4; ++e) EXPECT_EQ(w.stage().isUnlockedEnding(e), e == n) << e;
    w.advance(20000);  // nothing of the ending runs on to tell the model again
    EXPECT_EQ(w.unlocks().size(), 1u);
}

TEST_P(EndingRoad, ASeenEndingSkipsToTheSameResultAndUnlocksNothingMore) {
    const int n = GetParam();
    World w;
    n == 1 ? w.stage().clear() : w.stage().unlockEnding(n);
    const auto before = w.unlocks().size();
    w.playHouse();
    house_test::prepareEnding(w, n);
    house_test::decisiveAct(w, n);
    w.advance(1000);
    ASSERT_TRUE(w.skipShown());
    ASSERT_TRUE(w.tapSkip());
    w.advance(2 * kFrame);
    EXPECT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", resultOf(n)}, {"ending", n}}));
    w.advance(20000);
    EXPECT_EQ(w.unlocks().size(), before);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", resultOf(n)}, {"ending", n}}));
}

TEST_P(EndingRoad, AReplayPlaysTheEndingOverTheCollectionAndUnlocksNothing) {
    const int n = GetParam();
    World w;
    w.replay(n);
    ASSERT_TRUE(w.waitFor([&] { return w.collection() && w.collection()->resumes == 1; }, kEndingAt[n] + 3000));
    EXPECT_EQ(w.resultParams(), nullptr);
    EXPECT_TRUE(w.unlocks().empty());
    EXPECT_FALSE(w.stage().isCleared());
}

INSTANTIATE_TEST_SUITE_P(House, EndingRoad, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "ending" + std::to_string(info.param); });

TEST(EndingOne, TheViewGlidesToTheTopAndBackToTheFloorAlsoInAReplay) {
    for (bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay" : "play");
        World w;
        if (replay) {
            w.replay(1);
        } else {
            w.playHouse();
            house_test::prepareEnding(w, 1);
            house_test::decisiveAct(w, 1);
        }
        // "scrollStart" at 0.8 s, 2200 ms up; "fallStart" at 3.8 s, 3000 ms down.
        w.advance(800 + 2200 + 4 * kFrame);
        EXPECT_DOUBLE_EQ(w.offsetY(), 0);
        EXPECT_TRUE(w.layer().scrollView()->isLocked("vertical"));
        w.advance(3800);
        EXPECT_DOUBLE_EQ(w.offsetY(), kFloorOffset);
    }
}

TEST(EndingThree, TheCrackEndsAtItsPlayOrReplayScale) {
    World w;
    w.playHouse();
    house_test::prepareEnding(w, 3);
    EXPECT_NEAR(w.crackScale(), 1.32, 1e-9);
    house_test::decisiveAct(w, 3);
    w.advance(kEndingAt[3]);
    EXPECT_NEAR(w.crackScale(), 1.716, 1e-9);

    World r;
    r.replay(3);
    r.advance(2000);
    EXPECT_NEAR(r.crackScale(), 1.69, 1e-9);
}

// The wall's pictures change 2000, 3000 and 4000 ms into its steps; the dog starts at its food
// or in its sleep.
TEST(EndingThree, TheWallFallsInThreePicturesAndTheDogStartsWhereItIs) {
    for (bool eating : {false, true}) {
        SCOPED_TRACE(eating ? "eating" : "asleep");
        World w;
        w.playHouse();
        if (eating) w.feedDog();
        house_test::prepareEnding(w, 3);
        house_test::decisiveAct(w, 3);
        w.advance(1200 + 2000 + 6 * kFrame);  // the skeleton's completion, then 2000 ms
        EXPECT_TRUE(w.sees("1/bg_1_taoreru_1.png"));
        EXPECT_TRUE(w.sees(eating ? "1/buruzou/bikkuri_esa_1.png" : "1/buruzou/bikkuri_1.png"));
        w.advance(1000);
        EXPECT_TRUE(w.sees("1/bg_1_taoreru_2.png"));
        w.advance(1000);
        EXPECT_TRUE(w.sees("1/bg_1_taoreru_3.png"));
        EXPECT_TRUE(w.sees(eating ? "1/buruzou/komaru_esa_2.png" : "1/buruzou/komaru_1.png"));
        EXPECT_TRUE(w.sees("1/bg_1.png"));  // the house background stays beneath
    }
}

TEST(EndingFour, TheStarBurstEndsOnItsLastPictureAndGoesTwoSecondsLater) {
    World w;
    w.playHouse();
    house_test::prepareEnding(w, 4);
    house_test::decisiveAct(w, 4);
    // The collapse starts at 3100 ms; its star burst 4100 ms later, five pictures 150 ms apart.
    w.advance(3100 + 4100 + 4 * 150 + 4 * kFrame);
    EXPECT_TRUE(w.sees("common/parman_hoshi/parman_5.png"));
    EXPECT_TRUE(w.sees("1/bg_1.png"));
    w.advance(2000);
    EXPECT_FALSE(w.sees("common/parman_hoshi/parman_5.png"));
    EXPECT_TRUE(w.sees("1/bg_1_yane_otita.png"));
    EXPECT_TRUE(w.sees("1/go_hashira/gareki.png"));
}

} // namespace
