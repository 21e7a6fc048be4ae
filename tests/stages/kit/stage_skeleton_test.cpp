// A stage's skeleton loaded from its row of data, over gomibako1's download: it lies in the
// group given, at its place, plays the animation named, and belongs to the visit (the frame's
// lookup finds it, the hide stops it).
#include "support/stage_game.h"

#include "game/scenes/stage_frame.h"
#include "game/stages/kit/stage_skeleton.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The row the tests below load, look up or copy: "chase" is the name the frame's lookup takes, and
// 300 and 500 are the x and y its group must show.
constexpr game::kit::StageSkeleton kChase{"chase", "boss_dog_oikakeru", "boss_dog_oikakeru", 300, 500, false};

TEST(StageSkeleton, LoadsIntoItsGroupAtItsPlaceAndJoinsTheVisit) {
    test::StageGame w("gomibako1");
    w.retry();
    auto* frame = dynamic_cast<game::StageFrame*>(w.scene());
    ASSERT_NE(frame, nullptr);
    // A new group under the stage layer, so the parent check can tell the group passed in from the
    // layer itself.
    auto group = w.app().engine().display().newGroup(frame->stageLayer());
    auto s = game::kit::loadStageSkeleton(*frame, "skelo_data/gomibako1", kChase, group);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->group()->parent(), group.get());
    EXPECT_DOUBLE_EQ(s->group()->x, 300);
    EXPECT_DOUBLE_EQ(s->group()->y, 500);
    EXPECT_EQ(frame->skelo("chase"), s);
    // Started first, so that the false after the scene change shows a stop and not an animation
    // that never ran.
    s->startAnimation();
    EXPECT_TRUE(s->isAnimationStarted());
    w.composer().gotoScene(test::StageGame::kCollection);
    w.advance(1000);
    EXPECT_FALSE(s->isAnimationStarted());
}

TEST(StageSkeleton, ARowIsFoundByItsNameAndAMissingNameIsAMistake) {
    const game::kit::StageSkeleton table[] = {kChase, {"sky", "sky", "animation", 320, 568, true}};
    // Addresses are compared, so the lookup must return the table's own element; a copy with equal
    // fields would fail.
    EXPECT_EQ(&game::kit::skeletonNamed(table, "sky"), &table[1]);
    EXPECT_EQ(&game::kit::skeletonNamed(table, "chase"), &table[0]);
    EXPECT_THROW(game::kit::skeletonNamed(table, "happa"), std::logic_error);
}

TEST(StageSkeleton, ARowWithAScaleLoadsItsDataAtThatScale) {
    test::StageGame w("gomibako1");
    w.retry();
    auto* frame = dynamic_cast<game::StageFrame*>(w.scene());
    ASSERT_NE(frame, nullptr);
    auto small = kChase;
    // Both skeletons join one visit, where the lookup goes by name, so the copy takes another one.
    small.name = "small chase";
    small.scale = 0.5;
    auto full = game::kit::loadStageSkeleton(*frame, "skelo_data/gomibako1", kChase, {});
    auto half = game::kit::loadStageSkeleton(*frame, "skelo_data/gomibako1", small, {});
    full->show();
    half->show();
    const auto a = full->group()->localBounds(), b = half->group()->localBounds();
    // Guards the division below: the half-scale width over the full one must lie within 0.49 to
    // 0.51.
    ASSERT_GT(a.xMax - a.xMin, 0);
    EXPECT_NEAR((b.xMax - b.xMin) / (a.xMax - a.xMin), 0.5, 0.01);
}

} // namespace
