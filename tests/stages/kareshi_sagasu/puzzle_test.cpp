// The rules of play that decide the house's endings: what the taps and drops need before they
// count, the crack pictures and scales, the shelf and its dog food, the dog's nap, and the
// per-blow skeleton that the pause stops like every other.
#include "house_moves.h"

#include "engine/core/engine.h"
#include "engine/display/transform.h"
#include "game/app.h"
#include "game/scenes/stage_visit.h"
#include "game/stages/kareshi_sagasu/house_art.h"

#include <gtest/gtest.h>

namespace {

using house_test::kFrame;
using house_test::World;
using namespace game::kareshi_sagasu;

TEST(Match, IsRefusedOnTheRocketsFloorPlaceUntilTheRocketFell) {
    World w;
    w.playHouse();
    ASSERT_TRUE(w.pickUp("match"));
    ASSERT_TRUE(w.give("match", key::hanabi, "normal"));
    w.advance(1000);
    EXPECT_EQ(w.house()->ending(), std::nullopt);
    EXPECT_TRUE(w.house()->itemList()->slots()[0].isFilled);  // back in its slot
    w.dropRocket();
    EXPECT_TRUE(w.sees("1/hanabi/normal.png"));
    ASSERT_TRUE(w.give("match", key::hanabi, "normal"));
    EXPECT_EQ(w.house()->ending(), 1);
}

// What a tap of the pillar and of the crack behind the poster needs before it counts.
struct LockCase {
    const char* name;
    bool hammer, eating, poster;
    int pillarCount, wallCount;
};

class LockedAreas : public ::testing::TestWithParam<LockCase> {};

TEST_P(LockedAreas, CountOnlyWithWhatTheyNeed) {
    const auto& c = GetParam();
    World w;
    w.playHouse();
    if (c.hammer) w.holdHammer();
    if (c.eating) w.feedDog();
    if (c.poster) {
        w.tapArea("kabeShippaiTana");
        house_test::waitForTaps(w);
    }
    w.tapArea("hashiraKuzusu");
    house_test::waitForTaps(w);
    w.tapArea("hibiArea");
    house_test::waitForTaps(w);
    EXPECT_EQ(w.flags().pillarHibiCount, c.pillarCount);
    EXPECT_EQ(w.flags().posterHibiCount, c.wallCount);
}

INSTANTIATE_TEST_SUITE_P(House, LockedAreas,
                         ::testing::Values(LockCase{"nothing", false, false, false, 0, 0},
                                           LockCase{"hammerOnly", true, false, false, 0, 0},
                                           LockCase{"dogEatingNoHammer", false, true, true, 0, 0},
                                           LockCase{"hammerAndPoster", true, false, true, 0, 1},
                                           LockCase{"hammerAndDogEating", true, true, false, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FloorCrack, ShowsAWiderCrackAtEachBlowAndTheFourthTapEndsWithoutABlow) {
    World w;
    w.playHouse();
    ASSERT_TRUE(w.tapArea("yukaShippai"));  // without the hammer: nothing
    EXPECT_EQ(w.flags().floorHibiCount, 1);
    w.holdHammer();
    for (int blow = 2; blow <= 4; ++blow) {
        ASSERT_TRUE(w.tapArea("yukaShippai"));
        house_test::waitForTaps(w);
        EXPECT_TRUE(w.sees("1/hibi/hibi_" + std::to_string(blow) + ".png")) << blow;
    }
    const auto skeletons = w.house()->visit()->skeletons().size();
    ASSERT_TRUE(w.tapArea("yukaShippai"));
    EXPECT_EQ(w.house()->ending(), 2);
    EXPECT_EQ(w.house()->visit()->skeletons().size(), skeletons);  // no blow skeleton of its own
}

TEST(FloorCrack, ThePauseStopsTheBlowsSkeletonAndTheResumeGoesOn) {
    World w;
    w.playHouse();
    w.holdHammer();
    ASSERT_TRUE(w.tapArea("yukaShippai"));
    w.advance(700 + 200);  // the zoom, then into the blow
    auto* visit = w.house()->visit();
    const auto& blow = visit->skeletons().back();
    ASSERT_TRUE(blow.second.isAnimationStarted());
    w.house()->pauseAnimation();
    EXPECT_FALSE(blow.second.isAnimationStarted());
    w.advance(3000);
    EXPECT_FALSE(w.sees("1/hibi/hibi_2.png"));  // its "tataku" waits with it
    w.house()->resumeAnimation();
    EXPECT_TRUE(blow.second.isAnimationStarted());
    house_test::waitForTaps(w);
    EXPECT_TRUE(w.sees("1/hibi/hibi_2.png"));
}

// A retry in the middle of a blow ends the visit with its skeleton: nothing of the old blow
// reaches the new visit's house.
TEST(FloorCrack, ABlowCutShortByARetryLeavesTheNextVisitAlone) {
    World w;
    w.playHouse();
    w.holdHammer();
    ASSERT_TRUE(w.tapArea("yukaShippai"));
    w.advance(700 + 200);
    w.retry();
    w.advance(World::kSettle);
    ASSERT_EQ(w.layer().shows(), 1);
    w.house()->tapFilter()->disableTap();  // the old blow's end would switch it on again
    w.advance(3000);
    EXPECT_TRUE(w.house()->tapFilter()->isBlocking());
    EXPECT_TRUE(w.sees("1/hibi/hibi_1.png"));
    EXPECT_EQ(w.flags().floorHibiCount, 1);
}

TEST(Boyfriend, HangsOnHisRopeAsHisSkeletonOnlyAndATapOnHimGoesOn) {
    World w;
    w.playHouse();
    w.look(640);  // his place on the top screen
    w.advance(kFrame);
    EXPECT_FALSE(w.sees("1/kareshi/clear/kareshi_clear.png"));
    auto sweat = w.house()->skelo(skel::kareshiAse);
    ASSERT_TRUE(sweat->isAnimationStarted());
    EXPECT_TRUE(sweat->group()->isVisible);
    // A listener beneath him in the view hears the tap too, and his start of fright sounds.
    auto content = w.layer().scrollView()->content();
    const auto at = eng::contentToLocal(*content, {320, CENTER_Y});
    auto below = w.app().engine().display().newRect(content, at.x, at.y, 20, 20);
    below->toBack();
    below->isHitTestable = true;
    int heard = 0;
    below->addTapListener([&heard](const eng::TapEvent&) { return ++heard > 0; });
    const auto sounds = w.app().sound.trackedChannels().size();
    w.tap(320, CENTER_Y);
    EXPECT_EQ(heard, 1) << "the tap goes on past him";
    EXPECT_EQ(w.app().sound.trackedChannels().size(), sounds + 1) << "his fright";
    EXPECT_EQ(w.house()->ending(), std::nullopt);
}

TEST(WallCrack, TwoBlowsLeaveTheCrackAt132) {
    World w;
    w.playHouse();
    house_test::prepareEnding(w, 3);
    EXPECT_NEAR(w.crackScale(), 1.1 * 1.2, 1e-9);
    EXPECT_EQ(w.house()->ending(), std::nullopt);
}

TEST(Shelf, OpensOnItsDogFoodOnceAndTakingItClosesTheShelf) {
    World w;
    w.playHouse();
    ASSERT_TRUE(w.tapArea("hashiraShippaiTana"));
    EXPECT_TRUE(w.flags().shelfOpened);
    EXPECT_TRUE(w.sees("1/dogfood/dogfood.png"));
    ASSERT_TRUE(w.tapArea("hashiraShippaiTana"));  // the shelf stops reacting: the dog food takes it
    EXPECT_TRUE(w.closeItemPopup());
    EXPECT_FALSE(w.flags().shelfOpened);
    EXPECT_FALSE(w.sees("1/dogfood/dogfood.png"));
    ASSERT_TRUE(w.tapArea("hashiraShippaiTana"));
    EXPECT_TRUE(w.flags().shelfOpened);
    ASSERT_TRUE(w.tapArea("hashiraShippaiTana"));
    EXPECT_FALSE(w.flags().shelfOpened);
}

TEST(Dog, WakesForThreeSecondsWhileAsleepAndIgnoresTapsWhileEating) {
    World w;
    w.playHouse();
    ASSERT_TRUE(w.tapArea("buruzoArea"));
    w.advance(kFrame);
    EXPECT_TRUE(w.sees("1/buruzou/okiru_1.png"));
    EXPECT_EQ(w.layer().tapAreas().at("buruzoArea").listener, 0u);
    w.advance(3000);
    EXPECT_NE(w.layer().tapAreas().at("buruzoArea").listener, 0u);
    w.feedDog();
    ASSERT_TRUE(w.tapArea("buruzoArea"));
    w.advance(kFrame);
    EXPECT_TRUE(w.sees("1/buruzou/taberu_food_1.png"));
    EXPECT_NE(w.layer().tapAreas().at("buruzoArea").listener, 0u);
}

} // namespace
