// The bee game: its waves and their flights, the spawns of the first list, the swats and the
// boyfriend's poses, the third flower's moment, the pause that stops only the bees, and each
// bee's wing beat going with its bee.
#include "bee_world.h"

#include "engine/core/engine.h"
#include "engine/host/display_query.h"
#include "game/app.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using bee_test::kFrame;
using bee_test::World;
using game::bee::Side;

TEST(BeeWaves, EachWaveFliesFasterDownTo300ThenEveryLaterWaveFlies500) {
    const std::map<int, double> flights = {{0, 3000}, {1, 2700}, {2, 2400}, {5, 1500},
                                           {8, 600},  {9, 300},  {10, 500}, {11, 500}, {40, 500}};
    for (const auto& [wave, ms] : flights) EXPECT_EQ(game::bee::flightTime(wave), ms) << "wave " << wave;
}

// When each bee came, by the frame it first showed.
struct Seen {
    double at;
    Side side;
};

TEST(BeeWaves, TheFirstListComesOnTimeAndTheNinthSwatStartsTheRushWithTwoBees300Later) {
    World w;
    w.retry();
    std::map<int, Seen> seen;
    const double start = w.nowMs();
    auto record = [&] {
        for (const auto& b : w.bees().bees()) seen.try_emplace(b->id, Seen{w.nowMs() - start, b->side});
    };
    auto ninthSwatted = [&] {
        for (const auto& b : w.bees().bees())
            if (b->id == 9 && b->isKilled) return true;
        return false;
    };
    while (w.nowMs() - start < 32000 && !ninthSwatted()) {
        record();
        w.swatLive();
        record();
        w.advance(kFrame);
    }
    ASSERT_TRUE(ninthSwatted());
    EXPECT_FALSE(w.scene()->ending());
    const Seen first[] = {{0, Side::Left},      {4000, Side::Right},  {6000, Side::Left},
                          {8000, Side::Center}, {12000, Side::Right}, {16000, Side::Left},
                          {18000, Side::Center}, {22000, Side::Center}, {26000, Side::Right}};
    for (int id = 1; id <= 9; ++id) {
        ASSERT_TRUE(seen.count(id)) << id;
        EXPECT_NEAR(seen[id].at, first[id - 1].at, 2 * kFrame) << id;
        EXPECT_EQ(seen[id].side, first[id - 1].side) << id;
    }
    EXPECT_EQ(w.bees().wave(), 1);
    // A second tap on the ninth, flying off, starts no second wave.
    for (const auto& b : w.bees().bees())
        if (b->id == 9) w.tap(World::placeOf(b->group.group()));
    EXPECT_EQ(w.bees().wave(), 1);
    w.advance(300 - 3 * kFrame);  // the tap took a frame
    EXPECT_EQ(w.bees().bees().back()->id, 9);
    w.advance(3 * kFrame);
    std::vector<Side> rush;
    for (const auto& b : w.bees().bees())
        if (b->id > 9) rush.push_back(b->side);
    EXPECT_EQ(rush, (std::vector<Side>{Side::Right, Side::Left}));
}

// A swat of each side: his pose and her face until the pose's time is up.
struct PoseCase {
    int bee;  // of the first list
    const char* boyfriend;
    const char* heroine;
    double hold;
};
void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.boyfriend; }

class BeePose : public ::testing::TestWithParam<PoseCase> {};

TEST_P(BeePose, TheBoyfriendStrikesThePoseOfTheSideAndThenWaits) {
    const auto& c = GetParam();
    World w;
    w.retry();
    game::bee::BeePtr bee;
    ASSERT_TRUE(w.defend(12000, [&] {
        for (const auto& b : w.liveBees())
            if (b->id == c.bee) bee = b;
        return bee != nullptr;
    }));
    w.tap(World::placeOf(bee->group.group()));
    ASSERT_TRUE(bee->isKilled);
    const auto& g = w.layer().groups();
    EXPECT_TRUE(w.layer().cast().isAttacking());
    EXPECT_TRUE(g.picture("彼氏", c.boyfriend)->isVisible);
    EXPECT_TRUE(g.picture("彼女", c.heroine)->isVisible);
    w.advance(c.hold - 2 * kFrame);
    EXPECT_TRUE(g.picture("彼氏", c.boyfriend)->isVisible);
    w.advance(3 * kFrame);
    EXPECT_FALSE(w.layer().cast().isAttacking());
    EXPECT_TRUE(g.picture("彼氏", "normal_1")->isVisible);
    EXPECT_EQ(w.layer().cast().position(), "left");
    EXPECT_TRUE(g.picture("彼女", "naku")->isVisible || g.picture("彼女", "normal")->isVisible);
}

INSTANTIATE_TEST_SUITE_P(Bee, BeePose,
                         ::testing::Values(PoseCase{1, "battle_1", "normal_yokeru", 800},
                                           PoseCase{4, "battle_3", "normal_yokeru", 2000},
                                           PoseCase{2, "battle_2", "bikkuri", 800}),
                         [](const auto& info) { return std::string(info.param.boyfriend); });

// The hit effect shows where the finger struck, not at the bee's own point.
TEST(BeeSwat, TheHitEffectShowsAtTheTapPoint) {
    World w;
    w.retry();
    game::bee::BeePtr bee;
    // The first bee, once it is well inside the screen, so that the whole effect shows.
    ASSERT_TRUE(w.advanceUntil([&] {
        for (const auto& b : w.liveBees()) {
            const auto p = World::placeOf(b->group.group());
            if (p.x > 150 && p.x < 490 && p.y > 150) bee = b;
        }
        return bee != nullptr;
    }, 2500));
    const auto place = World::placeOf(bee->group.group());
    const eng::Point at{place.x + 25, place.y + 15};
    w.tap(at);
    ASSERT_TRUE(bee->isKilled);
    const auto all = eng::visibleObjects(*w.host->engine().root());
    const auto* kick = eng::topmostPicture(all, "common/kick_tree.png");
    ASSERT_NE(kick, nullptr);
    EXPECT_NEAR(kick->centre().x, at.x, 1);
    EXPECT_NEAR(kick->centre().y, at.y, 1);
    EXPECT_DOUBLE_EQ(kick->object->rotation, 45);
}

TEST(BeeFlowers, TheThirdFlowerShowsWithATopSwatUntilTheNextPoseEnds) {
    World w;
    w.retry();
    const auto& third = w.layer().flowers()[2];
    auto flower = w.layer().groups().picture(third.key, third.picture);
    EXPECT_FALSE(flower->isVisible);
    EXPECT_FALSE(third.area->isHitTestable);
    // Every bee but the third (from the left) is swatted, up to the first from the top.
    game::bee::BeePtr left, top;
    for (const double end = w.nowMs() + 10000; w.nowMs() < end && !top;) {
        for (const auto& b : w.liveBees()) {
            if (b->id == 3) left = b;
            else if (b->id == 4) top = b;
            else w.tap(World::placeOf(b->group.group()));
        }
        if (!top) w.advance(kFrame);
    }
    ASSERT_TRUE(left && top);
    w.tap(World::placeOf(top->group.group()));
    EXPECT_TRUE(flower->isVisible);
    EXPECT_TRUE(third.area->isHitTestable);
    w.advance(100);
    w.tap(World::placeOf(left->group.group()));
    ASSERT_TRUE(left->isKilled);
    w.advance(800 - 2 * kFrame);
    EXPECT_TRUE(flower->isVisible);
    w.advance(3 * kFrame);  // the side pose ends every pose
    EXPECT_FALSE(flower->isVisible);
    EXPECT_FALSE(third.area->isHitTestable);
    w.tapFlower(2);
    EXPECT_FALSE(third.got);
}

TEST(BeePause, AFlowersPopupStopsTheBeesAndTheirSpawnsButNotTheBoyfriend) {
    World w;
    w.retry();
    w.advance(1000);
    auto bee = w.bees().bees().front();
    w.tapFlower(0);
    const auto at = World::placeOf(bee->group.group());
    const auto wander = *w.scene()->visit()->timer(game::bee::Cast::kWander);
    w.advance(5000);
    EXPECT_EQ(World::placeOf(bee->group.group()).x, at.x);
    EXPECT_EQ(w.bees().bees().size(), 1u);  // the second bee waits too
    EXPECT_FALSE(w.scene()->ending());
    EXPECT_TRUE(w.host->engine().timers().isPending(wander));
    EXPECT_FALSE(w.host->engine().timers().isPaused(wander));
    ASSERT_TRUE(w.closeItemPopup());
    EXPECT_TRUE(w.itemSlotHolds(0, w.layer().flowers()[0].item));
    w.advance(100);
    EXPECT_GT(World::placeOf(bee->group.group()).x, at.x);
    // The pause counts: two need two resumes.
    w.scene()->pauseAnimation();
    w.scene()->pauseAnimation();
    w.scene()->resumeAnimation();
    const auto held = World::placeOf(bee->group.group());
    w.advance(300);
    EXPECT_EQ(World::placeOf(bee->group.group()).x, held.x);
    w.scene()->resumeAnimation();
    w.advance(100);
    EXPECT_GT(World::placeOf(bee->group.group()).x, held.x);
}

TEST(BeeWingBeats, ABeesWingBeatLivesInTheStagesTableAndGoesWithItsBee) {
    World w;
    w.retry();
    w.advance(1000);
    auto bee = w.bees().bees().front();
    const auto beat = w.scene()->visit()->timer(bee->wingBeat);
    ASSERT_TRUE(beat);
    auto& timers = w.host->engine().timers();
    EXPECT_TRUE(timers.isPending(*beat));
    const int channel = bee->channel;
    w.tap(World::placeOf(bee->group.group()));
    EXPECT_EQ(w.app().platform().audio().getVolume(channel), 0);  // its fly sound falls silent
    w.advance(game::bee::BeeGame::kFlyOff + 100);
    EXPECT_TRUE(w.bees().bees().empty());
    EXPECT_FALSE(timers.isPending(*beat));
    EXPECT_FALSE(w.scene()->visit()->timer(bee->wingBeat));
    // The bees alive at a hide go with their scene.
    w.advance(3500);
    ASSERT_FALSE(w.bees().bees().empty());
    const auto next = *w.scene()->visit()->timer(w.bees().bees().front()->wingBeat);
    w.retry();
    EXPECT_FALSE(timers.isPending(next));
}

} // namespace
