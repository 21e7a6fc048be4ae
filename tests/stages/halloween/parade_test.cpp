// The parade: the spawn order and sides, a tick every 2000 ms from the start of play, a walker
// gone with its drop area when its 6000 ms walk ends, no Dracula once the heroine holds the
// candle, the spawner paused (not reset) while a scene hides the parade, and a walker's drop
// area read as a fixed square at its group's place whatever the group's scale.
#include "street_world.h"

#include "engine/core/engine.h"
#include "game/app.h"

#include <gtest/gtest.h>

namespace {

using street_test::kFrame;
using street_test::World;
namespace hw = game::halloween;

const char* const kOrder[] = {hw::key::jason,     hw::key::monster, hw::key::dracula, hw::key::kareshi,
                              hw::key::matchGirl, hw::key::majo,    hw::key::ossan,   hw::key::jason};

TEST(StreetParade, WalkersComeEveryTwoSecondsInOrderAndChangeSides) {
    World w;
    w.retry();
    const double start = w.now();
    for (int n = 1; n <= 8; ++n) {
        ASSERT_TRUE(w.advanceUntil([&] { return w.parade().ticks() == n; }, 2100)) << n;
        EXPECT_NEAR(w.now() - start, 2000.0 * n, 2 * kFrame) << n;
        auto walker = w.parade().walkers().back();
        EXPECT_STREQ(walker->type->name, kOrder[n - 1]) << n;
        EXPECT_DOUBLE_EQ(walker->group->xScale, 0.7);
        EXPECT_DOUBLE_EQ(walker->group->x, 320);
        EXPECT_DOUBLE_EQ(walker->group->y, 370);
        w.advance(1000);
        EXPECT_EQ(walker->group->x < 320, n % 2 == 0) << n;  // the 2nd, 4th, ... head left
    }
}

TEST(StreetParade, AWalkerGoesWithItsDropAreaWhenItsWalkEnds) {
    World w;
    w.playStreet();
    auto jason = w.waitFor(hw::key::jason, 0);
    ASSERT_TRUE(jason);
    w.advance(2000);
    EXPECT_DOUBLE_EQ(jason->group->xScale, 1);
    EXPECT_DOUBLE_EQ(jason->group->alpha, 1);
    w.advance(4000 - 2 * kFrame);
    EXPECT_TRUE(jason->group.alive());
    w.advance(3 * kFrame);
    EXPECT_FALSE(jason->group.alive());
    EXPECT_FALSE(w.parade().find(hw::key::jason));
    EXPECT_FALSE(w.street()->visit()->timer(hw::key::jason) &&
                 w.host->engine().timers().isPending(*w.street()->visit()->timer(hw::key::jason)));
    auto probe = w.host->engine().display().newRect({}, 640, 1200, 10, 10);
    EXPECT_EQ(w.layer().drops().actFor("garlic", *probe), 0);
}

// The garlic's row reads a Dracula walker's area: 200 x 200 around its group's place, at scale
// 0.7 as at scale 1.
TEST(StreetParade, AWalkersDropAreaIgnoresItsScale) {
    World w;
    w.playStreet();
    auto dracula = w.waitFor(hw::key::dracula, 0);
    ASSERT_TRUE(dracula);
    ASSERT_LT(dracula->group->xScale, 0.75);
    auto probe = w.host->engine().display().newRect({}, 0, 0, 10, 10);
    struct Case {
        double dx, dy;
        bool takes;
    };
    const Case cases[] = {{0, 0, true}, {100, 0, true}, {-100, 100, true}, {101, 0, false}, {0, -101, false}};
    for (const auto& c : cases) {
        probe->x = dracula->group->x + c.dx;
        probe->y = dracula->group->y + c.dy;
        EXPECT_EQ(w.layer().drops().actFor("garlic", *probe) != 0, c.takes) << c.dx << ", " << c.dy;
    }
}

TEST(StreetParade, NoDraculaWalksOnceTheHeroineHoldsTheCandle) {
    World w;
    w.playStreet();
    w.flags().hasRousoku = true;
    ASSERT_TRUE(w.advanceUntil([&] { return w.parade().ticks() == 3; }, 7000));
    EXPECT_FALSE(w.parade().find(hw::key::dracula));
    ASSERT_TRUE(w.advanceUntil([&] { return w.parade().ticks() == 4; }, 2100));
    EXPECT_STREQ(w.parade().walkers().back()->type->name, hw::key::kareshi);
}

TEST(StreetParade, AScenePausesTheSpawnerWithTheTimeItHadLeft) {
    World w;
    w.playStreet();
    ASSERT_TRUE(w.advanceUntil([&] { return w.parade().ticks() == 1; }, 2100));
    w.advance(500);
    w.layer().hideWalkingCharaLayer();
    EXPECT_FALSE(w.layer().group(hw::key::walkerLayer)->isVisible);
    w.advance(5000);
    EXPECT_EQ(w.parade().ticks(), 1);
    w.layer().showWalkingCharaLayer();
    w.advance(1500 - 2 * kFrame);
    EXPECT_EQ(w.parade().ticks(), 1);
    w.advance(3 * kFrame);
    EXPECT_EQ(w.parade().ticks(), 2);
}

} // namespace
