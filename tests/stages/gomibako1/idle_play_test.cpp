// The stage layer's idle play while nothing is tapped, and the lid of ending 3 landing on the
// heroine just as its step hides it.
#include "gomibako1_world.h"

#include "engine/core/engine.h"
#include "game/app.h"

#include <gtest/gtest.h>

namespace {

using gomibako1_test::World;

bool shows(game::ExImage& group, const std::string& name) { return group[name] && group[name]->isVisible; }

TEST(Gomibako1IdlePlay, TheDogAndTheBeautyTakeTurnsByTheirTimersCount) {
    World w;
    w.retry();
    auto& dog = w.layer().group("ぶるぞう");
    auto beauty = w.layer().picture("美女", "normal");
    EXPECT_TRUE(shows(dog, "normal_a"));
    // Odd firings (5 s): buruzou hops showing "normal_b", the beauty turns and walks left.
    w.advance(5000 + 20);
    EXPECT_TRUE(shows(dog, "normal_b"));
    EXPECT_LT(dog->y, 0);
    EXPECT_EQ(beauty->xScale, -1);
    w.advance(2000);
    EXPECT_NEAR(beauty->x, 130, 1);
    // Even firings (10 s): back to "normal_a", the beauty as drawn, walking right.
    w.advance(3000);
    EXPECT_TRUE(shows(dog, "normal_a"));
    EXPECT_EQ(beauty->xScale, 1);
    w.advance(2000);
    EXPECT_NEAR(beauty->x, 325, 1);
}

TEST(Gomibako1IdlePlay, TheHeroineRoamsAndTurnsBackEveryCycle) {
    World w;
    w.retry();
    auto normal = w.layer().picture("彼女", "normal");
    const double home = normal->x;
    w.advance(1520);
    EXPECT_NEAR(normal->x, home - 100, 3);  // just on its way back
    EXPECT_EQ(normal->xScale, -1);  // turned to walk back
    w.advance(1500);
    EXPECT_NEAR(normal->x, home, 1);
    w.advance(100);  // the next cycle (3100 ms) draws her as she is drawn again
    EXPECT_EQ(normal->xScale, 1);
}

TEST(Gomibako1Thunder, TheLidLandsOnTheHeroineAsItsStepHidesIt) {
    World w;
    w.retry();
    w.closeSurvey();
    ASSERT_TRUE(w.tapCentre(w.layer().picture("ゴミ箱大", "normal")));
    auto lid = w.layer().picture("蓋大", "futa_big");
    w.advance(7000);
    EXPECT_LT(lid->y, 0);  // up off screen, waiting to fall
    w.advance(8350 - 7000 - 40);
    EXPECT_TRUE(lid->isVisible);
    EXPECT_LT(lid->y, 450);
    w.advance(60);  // the landing and the step fall in one frame
    EXPECT_NEAR(lid->y, 450, 1);
    EXPECT_NEAR(lid->x, 312, 1);
    EXPECT_FALSE(lid->isVisible);
    EXPECT_TRUE(shows(w.layer().group("彼女"), "futa_butukaru"));
}

} // namespace
