// The snow mountain's puzzle: the full bar refusing every pick-up; the ladder, the pot and the
// fish moving back and forth as tables of cases; the brazier lit with one, two or three snowballs
// in the pot; the mound freeing the cooler box; the snow patches and the dog; the roof's snowball.
#include "snow_world.h"

#include "game/stages/yukiyama/snow_art.h"
#include "game/stages/yukiyama/snow_timings.h"
#include "game/views/item_list_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace game::yukiyama;
using snow_test::kFrame;
using snow_test::World;

// Five items the puzzle never asks for here, put quietly into the bar.
void fillBar(World& w) {
    // These five take up the whole bar, so the next pick-up finds no free slot.
    for (const char* k : {"yukiBall1", "yukiBall2", "doriru", "turizao", "fish"}) w.layer().intoBar(k, true);
    w.advance(1000);
    ASSERT_EQ(w.filledSlots(), 5);
}

// The full notice is added as a child of the bar's group, so a growing count tells that it
// appeared.
std::size_t barChildren(World& w) { return w.snow()->itemList()->group()->children().size(); }

// A pick-up to be refused. `ready` may be empty and is then skipped; `tap` tries the pick-up;
// `unchanged` is asked two seconds later, so an effect that comes late counts too.
struct FullCase {
    const char* name;
    std::function<void(World&)> ready;  // before the bar is filled
    std::function<void(World&)> tap;
    std::function<bool(World&)> unchanged;
};

class FullBar : public ::testing::TestWithParam<FullCase> {};

TEST_P(FullBar, APickUpShowsTheNoticeAndChangesNothing) {
    const auto& c = GetParam();
    World w;
    w.playSnow();
    // The preparation comes first because it passes items through the bar itself: after fillBar()
    // its own pick-ups would be refused.
    if (c.ready) c.ready(w);
    fillBar(w);
    // Counted after the filling, so the five items do not pass for the notice.
    const auto before = barChildren(w);
    c.tap(w);
    EXPECT_GT(barChildren(w), before) << "the full notice";
    w.advance(2000);
    EXPECT_TRUE(c.unchanged(w));
    EXPECT_EQ(w.filledSlots(), 5);
}

// The ladder's case opens the lodge first, as the ladder cannot be reached behind its shut door.
// The climb's case leans the ladder on the wall, so that the full bar is what stops her.
INSTANTIATE_TEST_SUITE_P(
    Snow, FullBar,
    ::testing::Values(
        FullCase{"ladder", [](World& w) { w.tapArea("lodge"); },
                 [](World& w) { w.tapSeen(key::hashigo, "hashigo"); },
                 [](World& w) { return w.shows(key::hashigo, "hashigo"); }},
        FullCase{"ball3", {}, [](World& w) { w.tapSeen(key::yukidama3, "ball_3"); },
                 [](World& w) { return !w.state().onNabe[2] && w.shows(key::yukidama3, "ball_3"); }},
        FullCase{"pot", {}, [](World& w) { w.tapSeen(key::yukidamaUeNabe, "on_the_snowman"); },
                 [](World& w) { return !w.state().gotNabe; }},
        FullCase{"wood", {}, [](World& w) { w.tapSeen(key::mokuzai, "mokuzai"); },
                 [](World& w) { return w.shows(key::mokuzai, "mokuzai"); }},
        FullCase{"climb", [](World& w) { w.ladderToWall(); },
                 [](World& w) { w.tapSeen(key::yukidama1, "ball_1"); },
                 [](World& w) { return !w.state().climbing && !w.state().onNabe[0]; }},
        FullCase{"gauge",
                 [](World& w) {
                     // The pot holds one snowball, which would show the gauge with room in the
                     // bar. The full bar refuses that tap as well, though no item would come of
                     // it. The ball is given away again before the bar is filled.
                     w.potOnBrazier();
                     w.take(key::yukidama3, "ball_3");
                     w.give("yukiBall3", "successNabe");
                 },
                 [](World& w) { w.tapSeen(key::oyu, "on_the_hibachi"); },
                 [](World& w) { return w.hidden(key::nabeMeter); }},
        // Full refuses before the grill is looked at: the notice shows with no fish on it too.
        FullCase{"fishArea", {}, [](World& w) { w.tapArea("fish"); },
                 [](World& w) { return !w.state().setFish; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The ladder has three homes: the bar, the wall and the lake. onWall and onLake follow each move,
// going false at the taking and true at the giving.
TEST(Ladder, MovesFreelyBetweenTheWallAndTheLake) {
    World w;
    w.playSnow();
    w.tapSeen(key::hashigo, "hashigo");
    EXPECT_TRUE(w.hidden(key::hashigo)) << "shut in the lodge";
    w.ladderToWall();
    EXPECT_TRUE(w.state().onWall);
    EXPECT_TRUE(w.shows(key::hashigo, "hashigo_noboru"));
    ASSERT_TRUE(w.take(key::hashigo, "hashigo_noboru"));
    EXPECT_FALSE(w.state().onWall);
    // The lake's drop area is the one that takes the drill and the rod too; what it does depends
    // on the item and on the ladder.
    ASSERT_TRUE(w.give("hashigo", "successDoriru"));
    EXPECT_TRUE(w.state().onLake);
    EXPECT_TRUE(w.shows(key::hashigo, "hashigo_oku"));
    // Over the lake: the lake's tap takes the ladder back instead of ending the stage.
    w.tapArea("lake");
    EXPECT_EQ(w.snow()->ending(), std::nullopt);
    EXPECT_FALSE(w.state().onLake);
    // Taking the ladder back is a normal pick-up with a popup, which has to be closed before the
    // next item is given.
    ASSERT_TRUE(w.closeItemPopup());
    ASSERT_TRUE(w.give("hashigo", "houseArea"));
    EXPECT_TRUE(w.state().onWall);
}

TEST(Ladder, OverTheLakeTheDrillAndRodAreRefusedAndTheSnowmanIsOnlyInspected) {
    World w;
    w.playSnow();
    // The ladder is laid by flag and picture, without passing through the bar.
    w.state().onLake = true;
    w.layer().groups().show(key::hashigo, "hashigo_oku");
    // The hole is there already, so the rod cannot be coming back for want of one.
    w.layer().groups().show(key::doriruAna, "ice_drill_ana");
    w.layer().intoBar("doriru", true);
    w.layer().intoBar("turizao", true);
    w.advance(1000);
    // The answers of give() are left aside: the refusal is read from the items still in their
    // slots and from the drilling picture that stays away.
    w.give("doriru", "successDoriru");
    w.give("turizao", "successDoriru");
    w.advance(1000);
    EXPECT_GE(w.slotOf("doriru"), 0);
    EXPECT_GE(w.slotOf("turizao"), 0);
    EXPECT_FALSE(w.shows(key::kanojo, "ice_drill_1"));
    w.tapSeen(key::kareshi, "normal_1");
    EXPECT_EQ(w.snow()->ending(), std::nullopt);
    // While she inspects him the snowman's pictures are hidden; they return after kInspect and
    // taps open again. Without the ladder the same tap is ending 2.
    EXPECT_TRUE(w.hidden(key::kareshi));
    w.advance(snow_test::kInspect + 3 * kFrame);
    EXPECT_TRUE(w.shows(key::kareshi, "normal_1"));
    EXPECT_FALSE(w.tapsBlocked());
}

// The pot on the brazier answers by what it holds.
struct PotCase {
    // Balls 1 to this number go in, in that order.
    int balls;
    bool fire;
    const char* gives;  // the item it gives, "" none
    bool gauge;
};

class PotTap : public ::testing::TestWithParam<PotCase> {};

TEST_P(PotTap, GivesBackTheEmptyPotShowsTheGaugeOrGivesTheHotWater) {
    const auto& c = GetParam();
    World w;
    w.playSnow();
    w.potOnBrazier();
    for (int n = 1; n <= c.balls; ++n) {
        // The item is put straight into the bar, so the mark that the ball has left its place is
        // set by hand. Ball n has index n - 1.
        w.state().onNabe[n - 1] = true;
        w.layer().intoBar("yukiBall" + std::to_string(n), true);
        w.advance(600);
        w.give("yukiBall" + std::to_string(n), "successNabe");
    }
    // The fire comes after the balls, so it melts what is already in the pot.
    if (c.fire) w.lightBrazier();
    // The case of three balls over the fire counts on the boil being finished by now; tapped
    // earlier it would have no hot water to give.
    w.advance(2000 + 3 * kFrame);
    w.tapAt(key::oyu, "on_the_hibachi");
    EXPECT_EQ(!w.hidden(key::nabeMeter), c.gauge);
    if (c.gauge) {
        // The gauge's picture carries the number of balls: two balls show nabe_meyasu2, with or
        // without fire.
        EXPECT_TRUE(w.shows(key::nabeMeter, "nabe_meyasu" + std::to_string(c.balls)));
        w.advance(kGauge + 3 * kFrame);
        EXPECT_TRUE(w.hidden(key::nabeMeter));
    }
    if (*c.gives) {
        EXPECT_TRUE(w.closeItemPopup());
        EXPECT_GE(w.slotOf(c.gives), 0);
    } else {
        EXPECT_FALSE(w.closeItemPopup());
    }
    // The pot leaves the brazier only when it is itself the item given. With no balls and "nabe"
    // both sides are false; with three boiled balls it gives the water and stays.
    EXPECT_EQ(w.state().onHibachi, c.balls > 0 || !*c.gives);
}

// Fewer than three balls show the gauge even over the fire, three cold ones show and give nothing,
// and three boiled ones give the hot water.
INSTANTIATE_TEST_SUITE_P(Snow, PotTap,
                         ::testing::Values(PotCase{0, false, "nabe", false}, PotCase{1, false, "", true},
                                           PotCase{2, true, "", true}, PotCase{3, false, "", false},
                                           PotCase{3, true, "huttoOyu", false}));

// One, two or three snowballs in the pot, then the fire: water of their number, or the boil.
class Lighting : public ::testing::TestWithParam<int> {};

TEST_P(Lighting, TheBrazierMeltsTheSnowballsIntoTheirWaterOrBoilsThree) {
    const int n = GetParam();
    World w;
    w.playSnow();
    w.potOnBrazier();
    for (int b = 1; b <= n; ++b) {
        w.state().onNabe[b - 1] = true;
        w.layer().intoBar("yukiBall" + std::to_string(b), true);
        w.advance(600);
        ASSERT_TRUE(w.give("yukiBall" + std::to_string(b), "successNabe"));
        // The ball lies on the pot under its own group, in the picture that bears its number.
        EXPECT_TRUE(w.layer().picture(b == 1 ? key::yukidama1 : b == 2 ? key::yukidama2 : key::yukidama3,
                                      "nabe_" + std::to_string(b))->isVisible);
    }
    // Two seconds without a fire change nothing, so the water below is the fire's work.
    w.advance(2000);
    EXPECT_TRUE(w.shows(key::oyu, "on_the_hibachi")) << "no fire: they just lie in the pot";
    w.lightBrazier();
    // Three balls take the boil's time and fewer take the melting's; the water's picture then
    // shows how many went in.
    w.advance((n == 3 ? kBoils : kBallMelts) + 3 * kFrame);
    EXPECT_TRUE(w.shows(key::oyu, "oyu_in_the_nabe_" + std::to_string(n)));
    // Every ball that went in is gone from the pot's rim, the first as much as the last.
    const char* balls[] = {key::yukidama1, key::yukidama2, key::yukidama3};
    for (int b = 1; b <= n; ++b)
        EXPECT_FALSE(w.layer().picture(balls[b - 1], "nabe_" + std::to_string(b))->isVisible) << b;
    auto steam = w.snow()->skelo(skel::yuge);
    // The steam starts for any number of balls; three seconds later it has stopped for one or two.
    EXPECT_TRUE(steam->isAnimationStarted());
    w.advance(3000);
    EXPECT_EQ(steam->isAnimationStarted(), n == 3) << "only the boil's steam loops";
}

INSTANTIATE_TEST_SUITE_P(Snow, Lighting, ::testing::Values(1, 2, 3));

TEST(Snowballs, TheSecondWaitsForThePotAndABallWithoutThePotGoesBack) {
    World w;
    w.playSnow();
    // The pot still sits on the snowman, and until it is taken the second ball gives nothing. The
    // third has no such condition.
    w.tapSeen(key::yukidama2, "ball_2");
    EXPECT_FALSE(w.state().onNabe[1]);
    EXPECT_FALSE(w.closeItemPopup());
    ASSERT_TRUE(w.take(key::yukidama3, "ball_3"));
    w.give("yukiBall3", "successNabe");
    w.advance(1000);
    EXPECT_GE(w.slotOf("yukiBall3"), 0) << "no pot on the brazier";
    // A ball that is refused does not count towards the water.
    EXPECT_EQ(w.state().yukiBallNum, 0);
    ASSERT_TRUE(w.take(key::yukidamaUeNabe, "on_the_snowman"));
    // Having taken the pot is enough for the second ball; it need not stand on the brazier.
    ASSERT_TRUE(w.take(key::yukidama2, "ball_2"));
}

TEST(Snowballs, TheRoofsBallNeedsTheLadderAgainstTheWall) {
    World w;
    w.playSnow();
    w.tapSeen(key::yukidama1, "ball_1");
    // Her vain reach blocks taps for kCannotReach, then play goes on with the ball still on the
    // roof.
    EXPECT_TRUE(w.tapsBlocked());
    w.advance(snow_test::kCannotReach + 3 * kFrame);
    EXPECT_FALSE(w.tapsBlocked());
    EXPECT_FALSE(w.state().onNabe[0]);
    w.ladderToWall();
    w.tapSeen(key::yukidama1, "ball_1");
    w.advance(2 * kFrame);
    EXPECT_TRUE(w.shows(key::kanojo, "noboru"));
    // The ball is handed over at the end of the climb, not at the tap, so the popup is looked for
    // only then.
    w.advance(kClimb + 3 * kFrame);
    ASSERT_TRUE(w.closeItemPopup());
    EXPECT_GE(w.slotOf("yukiBall1"), 0);
    EXPECT_TRUE(w.hidden(key::yukidama1));
}

TEST(Fish, IsRefusedByTheUnboiledPotAndStaysOnTheColdGrillToBeTakenBack) {
    World w;
    w.playSnow();
    w.potOnBrazier();
    // One ball and no fire: the pot is occupied, so the fish cannot take its place as it does with
    // an empty one below.
    w.layer().intoBar("yukiBall3", true);
    w.advance(600);
    w.give("yukiBall3", "successNabe");
    w.layer().intoBar("fish", true);
    w.advance(600);
    w.give("fish", "successNabe");
    w.advance(600);
    EXPECT_GE(w.slotOf("fish"), 0) << "snow in the unboiled pot";
    EXPECT_FALSE(w.state().setFish);
}

TEST(Fish, TheEmptyPotAndTheFishTakeEachOthersPlaceOnTheBrazier) {
    World w;
    w.playSnow();
    w.potOnBrazier();
    w.layer().intoBar("fish", true);
    w.advance(600);
    ASSERT_TRUE(w.give("fish", "successNabe"));
    // The brazier holds the pot or the fish, one at a time. Both flags change at the drop, while
    // the fish's picture waits for kFishGrills.
    EXPECT_TRUE(w.state().setFish);
    EXPECT_FALSE(w.state().onHibachi);
    w.advance(kFishGrills + 3 * kFrame);
    EXPECT_TRUE(w.shows(key::fish, "fish"));
    EXPECT_GE(w.slotOf("nabe"), 0) << "the pot came off quietly";
    // The same exchange backwards: the pot goes on and the fish returns to the bar by itself.
    ASSERT_TRUE(w.give("nabe", "successNabe"));
    EXPECT_TRUE(w.state().onHibachi);
    EXPECT_FALSE(w.state().setFish);
    w.advance(1000);
    EXPECT_GE(w.slotOf("fish"), 0) << "the fish came off quietly";
    ASSERT_TRUE(w.give("fish", "successNabe"));
    w.advance(kFishGrills + 3 * kFrame);
    w.tapArea("fish");
    // Taken by a tap the fish has its popup, unlike in the exchanges. The brazier was never lit,
    // so no ending starts.
    ASSERT_TRUE(w.closeItemPopup());
    EXPECT_FALSE(w.state().setFish);
    EXPECT_EQ(w.snow()->ending(), std::nullopt);
}

TEST(Mound, ThreeDigsFreeTheCoolerBoxTheFirstTwoOnlyChangeTheMound) {
    World w;
    w.playSnow();
    for (int dig = 1; dig <= 2; ++dig) {
        w.tapSeen(key::koyama, "snow_koyama_" + std::to_string(dig));
        // The mound counts as there until the third tap, whatever its picture shows.
        EXPECT_TRUE(w.state().exist);
        w.advance(snow_test::kDig + 3 * kFrame);
        EXPECT_TRUE(w.shows(key::koyama, "snow_koyama_" + std::to_string(dig + 1)));
    }
    w.tapSeen(key::koyama, "snow_koyama_3");
    // The flag falls at the tap, but the mound stays in view until the dig has played.
    EXPECT_FALSE(w.state().exist) << "at the tap";
    w.advance(snow_test::kDig + 3 * kFrame);
    EXPECT_TRUE(w.hidden(key::koyama));
    // One tap on the freed box opens it and lays out both the drill and the rod.
    w.tapSeen(key::coolerbox, "coolerbox_close");
    EXPECT_TRUE(w.shows(key::coolerbox, "coolerbox_open"));
    EXPECT_TRUE(w.shows(key::doriru, "ice_drill"));
    EXPECT_TRUE(w.shows(key::turizao, "turi_zao"));
}

TEST(SnowPatches, EachIsDugOnceOnlyTheThirdYieldsTheMatchAndTheDogGoesBackToItsLoop) {
    World w;
    w.playSnow();
    for (int n = 1; n <= 3; ++n) {
        w.digPatch(n);
        // isAna turns true with the third patch alone, the one with the match.
        EXPECT_EQ(w.state().isAna, n == 3) << n;
        EXPECT_TRUE(w.shows(n == 1 ? key::holuYuki1 : n == 2 ? key::holuYuki2 : key::holuYuki3,
                            "hole_" + std::to_string(n)));
        // By the end of digPatch() the digging skeleton has stopped; the dog's own pictures return
        // a little later.
        EXPECT_FALSE(w.snow()->skelo(skel::buruzou)->isAnimationStarted());
        w.advance(snow_test::kDig);
        EXPECT_FALSE(w.hidden(key::buruzou)) << "its idle loop again";
    }
    EXPECT_TRUE(w.shows(key::match, "match"));
    // Tapping a hole already dug must not set the dog digging again.
    w.tapSeen(key::holuYuki1, "hole_1");
    EXPECT_FALSE(w.snow()->skelo(skel::buruzou)->isAnimationStarted()) << "dug once";
}

TEST(FishingRoad, TheBoxTheDrillAndTheRodCatchTheFish) {
    World w;
    w.playSnow();
    // The whole road in one helper, from the cooler box to the catch. The hole stays in the ice
    // afterwards, and taps must be open again.
    w.catchFish();
    EXPECT_GE(w.slotOf("fish"), 0);
    EXPECT_TRUE(w.shows(key::doriruAna, "ice_drill_ana"));
    EXPECT_FALSE(w.tapsBlocked());
}

} // namespace
