// The prologue of gomibako1: its natural end at 36.9 s, and a skip at any moment that leads to
// exactly one start of the stage.
#include "gomibako1_world.h"

#include "engine/core/engine.h"
#include "game/app.h"

#include <gtest/gtest.h>

namespace {

using gomibako1_test::World;

bool stageUp(World& w) { return w.scene()->stage()->layer()->isVisible; }

TEST(Gomibako1Prologue, PlaysToTheStageLayerAt36point9Seconds) {
    World w;
    w.play();
    auto* prologue = w.scene()->prologue();
    ASSERT_NE(prologue, nullptr);
    EXPECT_TRUE(prologue->layer()->isVisible);
    EXPECT_FALSE(stageUp(w));
    EXPECT_FALSE(w.scene()->itemList()->group()->isVisible);
    EXPECT_TRUE(w.scene()->menuList()->group()->isVisible);
    EXPECT_TRUE(w.skipShown());
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/15dounyu1.mp3");
    const int talk = prologue->talkChannel();
    ASSERT_GT(talk, 0);
    EXPECT_TRUE(w.host->platform().audio().isPlaying(talk));
    // From 22 s on the talk is silent; the beauties came and went before.
    w.advance(23000);
    EXPECT_TRUE(w.host->platform().audio().isPaused(talk));
    w.advance(36900 - 23000 - 40);
    EXPECT_FALSE(stageUp(w));
    EXPECT_TRUE(w.host->platform().audio().isPaused(talk));  // it is stopped, never resumed
    w.advance(60);
    EXPECT_TRUE(stageUp(w));
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_FALSE(w.scene()->views().count("prologueLayer"));
    EXPECT_TRUE(w.scene()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.skipShown());
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/1normal.mp3");
    w.advance(5000);
    EXPECT_EQ(w.layer().shows(), 1);
}

// A skip at t ms into the prologue: the stage comes up 800 ms later, once.
class PrologueSkip : public ::testing::TestWithParam<double> {};

TEST_P(PrologueSkip, LeadsToOneStartOfTheStageAfterItsFade) {
    World w;
    w.play();
    w.advance(GetParam());
    ASSERT_TRUE(w.skipShown());
    ASSERT_TRUE(w.tapSkip());
    EXPECT_FALSE(w.skipShown());
    w.advance(780);
    EXPECT_FALSE(stageUp(w));
    w.advance(40);
    EXPECT_TRUE(stageUp(w));
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_FALSE(w.scene()->views().count("prologueLayer"));
    // Nothing of the prologue runs on, its own end included.
    w.advance(40000);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_EQ(w.scene()->visit()->ending(), std::nullopt);
}

// Early; while the shared step key holds the third beauty's walk; during the natural end's fade.
INSTANTIATE_TEST_SUITE_P(Gomibako1, PrologueSkip, ::testing::Values(500.0, 17000.0, 36600.0),
                         [](const auto& info) { return "At" + std::to_string(int(info.param)) + "ms"; });

} // namespace
