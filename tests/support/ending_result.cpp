/*
 * Checks that a stage's result overlay opens in a narrow window of game time, and that it already
 * stood open when the ending was unlocked.
 */
#include "support/ending_result.h"

#include <gtest/gtest.h>

namespace test {

namespace {

constexpr double kFrame = 1000.0 / 60;

} // namespace

bool modelTold(StageGame& game, int ending) {
    if (ending == 1) return game.stage().stageData.value("cleared", false);
    return game.stage().isUnlockedEnding(ending);
}

void expectResultAfter(StageGame& game, int ending, double ms, const std::string& missResult) {
    game.advance(ms - 3 * kFrame);
    EXPECT_EQ(game.overlay(), "") << "too early";
    EXPECT_FALSE(modelTold(game, ending));
    // With ms = 5000 the overlay must be absent at 4950 and open within ten more frames, by about
    // 5117. A miss leaves this function at once.
    ASSERT_TRUE(game.advanceUntil([&] { return game.overlay() == StageGame::kResult; }, 10 * kFrame));
    const std::string result = ending == 1 ? "clear" : missResult;
    EXPECT_EQ(game.resultParams(), (eng::SceneParams{{"result", result}, {"ending", ending}}));
    EXPECT_EQ(game.overlayAtUnlock(), std::vector<std::string>{StageGame::kResult});
    EXPECT_TRUE(modelTold(game, ending));
}

} // namespace test
