// The boss dog's chase of ending 2: its skeleton runs from 2.2 s to 6.2 s, its event makes
// buruzou jump, the pause protocol stops and restarts it, and a skip leaves the run sound to the
// result overlay's fade.
#include "gomibako1_world.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/ending.h"

#include <gtest/gtest.h>

namespace {

using gomibako1_test::World;

class BossDog : public ::testing::Test {
protected:
    void SetUp() override {
        w.retry();
        w.closeSurvey();
        ASSERT_TRUE(w.tapCentre(w.layer().picture("ゴミ箱中", "normal")));
    }
    game::SkeloAnimation& skelo() { return *w.layer().bossDog(); }
    World w;
};

TEST_F(BossDog, TheSkeletonRunsFromTheChaseToTheStepThatRemovesIt) {
    w.advance(2150);
    EXPECT_FALSE(skelo().isAnimationStarted());
    w.advance(100);
    EXPECT_TRUE(skelo().isAnimationStarted());
    EXPECT_FALSE(w.layer().group("彼女")["odoroku_m"]->isVisible);  // the heroine runs in the skeleton
    // Its event: buruzou jumps in surprise from where his picture "normal_a" stands, not from
    // the place of his picture "bikkuri".
    auto jumper = w.layer().picture("ぶるぞう", "bikkuri");
    ASSERT_NE(jumper->x, w.layer().picture("ぶるぞう", "normal_a")->x);
    w.advance(600);
    EXPECT_TRUE(jumper->isVisible);
    EXPECT_EQ(jumper->x, w.layer().picture("ぶるぞう", "normal_a")->x);
    w.advance(6200 - 2850 + 40);
    EXPECT_FALSE(skelo().isAnimationStarted());
    EXPECT_FALSE(skelo().group());  // its display group is gone for the rest of the visit
}

TEST_F(BossDog, ThePauseProtocolStopsTheRunningSkeletonAndStartsItAgain) {
    w.advance(3000);
    ASSERT_TRUE(skelo().isAnimationStarted());
    auto* scene = w.scene();
    scene->pauseAnimation();
    EXPECT_FALSE(skelo().isAnimationStarted());
    ASSERT_EQ(scene->activeSkelos.size(), 1u);
    // Paused, the ending stands still: no result however long the advert lasts.
    w.advance(20000);
    EXPECT_EQ(w.overlay(), "");
    scene->resumeAnimation();
    EXPECT_TRUE(skelo().isAnimationStarted());
    EXPECT_TRUE(scene->activeSkelos.empty());
    w.advance(12200 - 3000 + 40);
    EXPECT_EQ(w.overlay(), World::kResult);
}

TEST(BossDogSkip, TheRunSoundPlaysOnUntilTheResultOverlayFadesTheOneShots) {
    World w;
    w.retry();
    w.closeSurvey();
    w.stage().endings.at(2)->setUnlockedForDebug(true);
    ASSERT_TRUE(w.tapCentre(w.layer().picture("ゴミ箱中", "normal")));
    w.advance(3000);
    auto& audio = w.host->platform().audio();
    std::vector<int> playing;
    for (int ch = 6; ch <= 32; ++ch)
        if (audio.isPlaying(ch)) playing.push_back(ch);
    ASSERT_FALSE(playing.empty());  // the looping run sound
    ASSERT_TRUE(w.tapSkip());
    EXPECT_EQ(w.overlay(), World::kResult);
    w.advance(500);
    for (int ch : playing) EXPECT_TRUE(audio.isActive(ch)) << ch;  // still fading
    w.advance(700);
    for (int ch : playing) EXPECT_FALSE(audio.isActive(ch)) << ch;
    EXPECT_FALSE(w.stage().stageData.value("cleared", false));
}

} // namespace
