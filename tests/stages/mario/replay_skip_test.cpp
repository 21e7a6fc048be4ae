// The endings replayed from the collection (the road placed for each, nothing unlocked, no
// result, back to the collection) and the skip button of a seen ending.
#include "town_world.h"

#include <gtest/gtest.h>

namespace {

using namespace town_test;

// The collection replays only endings already seen.
void seen(World& w, int n) {
    // The retry comes first, so the ending is recorded on a stage that is already in play. A
    // caller that compares unlock counts reads its first count after this helper, because the
    // helper itself tells the model.
    w.retry();
    // Ending 1 is the clear, which World::told reads from the stage's cleared flag; the other
    // endings are read from the unlocked ones. That is why the two are recorded through different
    // calls.
    if (n == 1) w.stage().clear();
    else w.stage().unlockEnding(n);
}

struct ReplayCase {
    int n;
    double roadX;    // objectsLayer's x once placed (ending 1: after its 300 ms move)
    double length;   // until the replay hides
};

class TownReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(TownReplay, PlacesTheRoadPlaysTheEndingAndHandsBackToTheCollection) {
    const auto& c = GetParam();
    World w;
    seen(w, c.n);
    w.replay(c.n);
    const double start = w.now();
    ASSERT_TRUE(w.ended(c.n));
    EXPECT_FALSE(w.town()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.town()->menuList()->group()->isVisible);
    EXPECT_TRUE(w.skipShown());  // only seen endings are replayed
    // The wait covers ending 1's move of the road. The other endings must also stand at their
    // place by then, so one check serves all six cases.
    w.advance(mario::kRoadJumpTime + 2 * kFrame);
    EXPECT_DOUBLE_EQ(w.roadX(), c.roadX);
    EXPECT_DOUBLE_EQ(w.road().denchuLayer()->x, c.roadX);
    const std::size_t unlocksBefore = w.unlocks().size();
    // The limit counts from here, after the road's move, so it leaves at least 1000 ms of slack
    // past the ending's length. The lower bound below counts from the start of the replay instead.
    ASSERT_TRUE(w.advanceUntil([&] { return w.collection()->resumes == 1; }, c.length + 1000));
    // The whole ending plays before it hands back.
    EXPECT_GE(w.now() - start, c.length - 2 * kFrame);
    EXPECT_EQ(w.unlocks().size(), unlocksBefore);
    EXPECT_EQ(w.resultParams(), eng::SceneParams());
}

// A length is the sum of the parts played in a row: ending 1 takes 3000 + 8000 = 11000 ms, ending
// 4 takes 4000 + 9500 = 13500 and ending 6 takes 3000 + 6000 = 9000. A change to one animation's
// length must reach its constant in town_world.h.
INSTANTIATE_TEST_SUITE_P(Town, TownReplay,
                         // The road's places of the replays' table, written out.
                         ::testing::Values(ReplayCase{1, -4160, kRideLength + kDogRideLength},
                                           ReplayCase{2, -1420, kFallLength},
                                           ReplayCase{3, -2472, kKaburuLength},
                                           ReplayCase{4, -3774, kIchirinshaLength + 9500},
                                           ReplayCase{5, -3720, kHoppingLength},
                                           ReplayCase{6, -4420, kChariLength + kBikeLength}),
                         [](const auto& info) { return "ending" + std::to_string(info.param.n); });

TEST(TownReplay, TheClearScrollsTheRoadFromItsStartDuringItsFirst300ms) {
    World w;
    seen(w, 1);
    w.replay(1);
    EXPECT_DOUBLE_EQ(w.roadX(), 0);
    // Half of the 300 ms move. The road only has to be strictly between its two ends, so the test
    // does not depend on the easing, while the other two layers must already be at their final
    // places.
    w.advance(150);
    EXPECT_LT(w.roadX(), 0);
    EXPECT_GT(w.roadX(), -4160);
    EXPECT_DOUBLE_EQ(w.road().layer()->x, -200);
    EXPECT_DOUBLE_EQ(w.road().kanojoLayer()->x, 320);
}

TEST(TownReplay, ASkipUnlocksNothingAndHandsBack) {
    World w;
    seen(w, 4);
    w.replay(4);
    // One second into an ending of 13500 ms, so a return to the collection within the next second
    // can only come from the skip.
    w.advance(1000);
    const std::size_t unlocksBefore = w.unlocks().size();
    ASSERT_TRUE(w.tapSkip());
    w.advance(1000);
    EXPECT_EQ(w.collection()->resumes, 1);
    EXPECT_EQ(w.unlocks().size(), unlocksBefore);
}

// A seen ending's skip in play: the result at once, the model told again only for the clear.
TEST(TownSkip, TheBicycleEndingSkippedBeforeItsRideEndsNeverStartsTheSecondPart) {
    World w;
    w.playRun();
    // Unlocked after the run has begun, and the skip button still shows below: whether an ending
    // was seen is not settled at the start of the run. The count is taken after this call so that
    // it covers only what the ending adds.
    w.stage().unlockEnding(6);
    const std::size_t unlocksBefore = w.unlocks().size();
    w.until(3000);
    w.object(mario::key::bike)->callTap(eng::TapEvent{});
    ASSERT_TRUE(w.ended(6));
    // 500 ms past the road's move is still inside the first ride of 3000 ms, so the second part
    // has not begun when the skip is tapped.
    w.advance(mario::kRoadJumpTime + 500);
    ASSERT_TRUE(w.skipShown());
    ASSERT_TRUE(w.tapSkip());
    EXPECT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "miss"}, {"ending", 6}}));
    EXPECT_TRUE(w.road().finishedChariEnd);
    // Both parts' full length, 9000 ms, passes after the skip. A second part still waiting for the
    // first to finish would have shown its layer by now.
    w.advance(kChariLength + kBikeLength);
    EXPECT_EQ(w.playing(mario::skel::bike), "");
    EXPECT_FALSE(w.town()->anim()->layer()->isVisible);
    EXPECT_EQ(w.unlocks().size(), unlocksBefore);
}

TEST(TownSkip, TheSplashEndingSkippedOpensTheResultAndTellsNothingAgain) {
    World w;
    w.playRun();
    w.stage().unlockEnding(3);
    const std::size_t unlocksBefore = w.unlocks().size();
    // With the bridge untouched the splash comes at 22300 ms, and the ending starts once the 2000
    // ms before it have played. This stops at 24800, about 500 ms into an animation of 4000.
    w.until(22300 + kKaburisouLength + 500);
    ASSERT_TRUE(w.ended(3));
    ASSERT_TRUE(w.tapSkip());
    EXPECT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "failure"}, {"ending", 3}}));
    EXPECT_EQ(w.unlocks().size(), unlocksBefore);
    EXPECT_EQ(w.heroine(), "");
}

TEST(TownSkip, TheFallInPlayShowsNoSkipButtonEvenWhenSeen) {
    World w;
    w.playRun();
    w.stage().unlockEnding(2);
    w.until(6000);
    w.breakBridge();
    // A bridge broken at 6000 makes her fall at 10800, so this is 500 ms into a fall of 3000. The
    // assertion on her animation matters: before the fall a hidden button would prove nothing.
    w.until(10800 + 500);
    ASSERT_EQ(w.heroine(), "fall_into_hole");
    EXPECT_FALSE(w.skipShown());
}

TEST(TownSkip, TheClearSkippedDuringTheRideOpensTheResultAndEndsTheRide) {
    World w;
    // The true argument also fetches the cracker from the bird in the sky. Without it there would
    // be no "senbei" in the item bar to drop on the dog.
    ASSERT_TRUE(w.landBesideDog(true));
    w.stage().clear();  // seen before, so the button shows
    auto dog = w.road().groups().picture(mario::key::buruzou, "normal_a");
    w.advance(600);
    // The dog's place is in road units, so onRoad adds the current scroll to get the screen point
    // where the drag must end.
    ASSERT_TRUE(w.drop("senbei", w.onRoad(dog->x, dog->y)));
    w.advance(mario::kRideStarts + 500);
    ASSERT_EQ(w.heroine(), "ride_buruzou");
    ASSERT_TRUE(w.tapSkip());
    EXPECT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "clear"}, {"ending", 1}}));
    EXPECT_TRUE(w.cleared());
    w.advance(kRideLength + kDogRideLength);
    EXPECT_EQ(w.playing(mario::skel::buruzou), "");
}

} // namespace
