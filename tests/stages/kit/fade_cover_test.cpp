// The black fade cover: it reaches black, runs the act there and fades out and goes; a stop at
// black keeps it black and runs nothing; a visit ended during the fade runs nothing; its tweens
// carry the tag given. The shake's completion lies in the visit's table, so ending it stops it.
#include "game/stages/kit/fade_cover.h"
#include "game/stages/kit/motions.h"
#include "kit_fixture.h"

namespace {

using kit_test::KitTest;
constexpr double kFrame = 1000.0 / 60;

class FadeCoverTest : public KitTest {};

TEST_F(FadeCoverTest, RunsItsActAtBlackThenFadesOutAndGoes) {
    int acts = 0;
    auto cover = game::kit::showFadeBlackCover(*visit, layer, {.tag = "own_tag"}, [&] { ++acts; });
    ASSERT_TRUE(cover);
    host.advance(500 - 2 * kFrame);
    EXPECT_EQ(acts, 0);
    host.advance(4 * kFrame);
    EXPECT_EQ(acts, 1);
    EXPECT_DOUBLE_EQ(cover->alpha, 1.0);
    host.advance(100 + 500 + 4 * kFrame);
    EXPECT_EQ(layer->children().size(), 0u);
    EXPECT_EQ(acts, 1);
}

TEST_F(FadeCoverTest, AStopAtBlackLeavesItBlackAndAnEndedVisitRunsNothing) {
    int acts = 0;
    auto kept = game::kit::showFadeBlackCover(*visit, layer, {.stopsAtBlack = [] { return true; }}, [&] { ++acts; });
    host.advance(2000);
    EXPECT_EQ(acts, 0);
    EXPECT_DOUBLE_EQ(kept->alpha, 1.0);
    game::kit::showFadeBlackCover(*visit, layer, {}, [&] { ++acts; });
    host.advance(200);
    visit->end();
    host.advance(2000);
    EXPECT_EQ(acts, 0);
}

TEST_F(FadeCoverTest, ItsTweensCarryTheTagGiven) {
    game::kit::showFadeBlackCover(*visit, layer, {.tag = "own_tag"}, [] {});
    EXPECT_EQ(engine().tweens().cancelTag("own_tag"), 1);
}

TEST_F(FadeCoverTest, AShakesCompletionComesAfterItAndNeverAfterTheVisitEnded) {
    game::kit::Motions m(*visit);
    auto can = layer;  // any object shakes
    int done = 0;
    m.shake(can, 5, 5, [&] { ++done; });
    host.advance(5 * 20 + 100 + 3 * kFrame);
    EXPECT_EQ(done, 1);
    m.shake(can, 5, 5, [&] { ++done; });
    host.advance(5 * 20 + 2 * kFrame);
    visit->end();
    host.advance(500);
    EXPECT_EQ(done, 1);
}

} // namespace
