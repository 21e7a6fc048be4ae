// What decides an ending on the street of denchu: the intro that holds every tap for 3.4 s, the
// pole's foot that answers only once the heroine holds the hammer, the carpenter and the vending
// machine that give once, the jump, where each item is taken, the heroine's drop area roaming
// with her, the purchase and the drink, the item tutorial that pauses the stage, the taps that
// go on below.
#include "denchu_world.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/tutorial.h"
#include "game/scenes/stage_visit.h"

#include <gtest/gtest.h>

namespace {

using denchu_test::World;
using game::denchu::Heroine;
using game::denchu::ItemChain;
using game::denchu::StreetLife;
constexpr double kFrame = World::kFrame;

// False both when no timer was ever stored under the key and when the stored one has run out or
// been cancelled, so a false answer doesn't tell these cases apart.
bool pending(World& w, const std::string& key) {
    auto h = w.scene()->visit()->timer(key);
    return h && w.host->engine().timers().isPending(*h);
}

// The waits straddle the intro's end: the tap falls three frames before it, the jump is checked
// two frames before it, and the release of the taps one frame after it.
TEST(DenchuIntro, EveryTapWaitsForTheFirstJumpToLandThenTheSurveyOpens) {
    World w;
    // With the item tutorial already seen, the tutorial closed below can be told to be the survey,
    // whose cleared flag is then checked.
    w.stage().tutorial.clear("item");
    w.retry();
    w.advance(World::kIntro - 3 * kFrame);
    EXPECT_TRUE(w.tapsBlocked());
    w.tapArea("kareshiArea");
    w.advance(kFrame);
    EXPECT_FALSE(w.scene()->ending());
    EXPECT_TRUE(w.layer().heroine().isJumping);  // the intro's own jump
    w.advance(3 * kFrame);
    EXPECT_FALSE(w.tapsBlocked());
    EXPECT_TRUE(w.closeTutorial());
    EXPECT_TRUE(w.stage().tutorial.isCleared("survey"));
    // The same tap as before, now answered: this shows that the earlier one was held back by the
    // intro and not by a missing area.
    w.tapArea("kareshiArea");
    EXPECT_EQ(w.scene()->ending(), 2);
}

TEST(DenchuStreet, ThePolesFootAnswersOnlyOnceTheHeroineHoldsTheHammer) {
    World w;
    w.tutorialsSeen();
    w.retryToPlay();
    w.tapFoot();
    EXPECT_FALSE(w.scene()->ending());
    w.getHammer();
    ASSERT_TRUE(w.slotOf(w.layer().items().itemHammer));
    w.tapFoot();  // in the bar is not in her hands
    EXPECT_FALSE(w.scene()->ending());
    ASSERT_TRUE(w.dropOn(w.layer().items().itemHammer, "kanojoArea"));
    EXPECT_TRUE(w.layer().heroine().hasHammer);
    EXPECT_FALSE(w.slotOf(w.layer().items().itemHammer));
    // Taking the hammer starts its own frame timer, which the ending must later stop along with
    // her walk.
    EXPECT_TRUE(pending(w, Heroine::kHammerFrames));
    w.tapFoot();
    EXPECT_EQ(w.scene()->ending(), 1);
    // Ending 1 stops her walk and his shoes.
    for (const char* key : {Heroine::kHammerFrames, Heroine::kRoamA, Heroine::kAreaRoam, StreetLife::kShoesTwitch})
        EXPECT_FALSE(pending(w, key)) << key;
}

TEST(DenchuStreet, TheCarpenterAndTheVendingMachineGiveOnce) {
    World w;
    w.tutorialsSeen();
    w.retryToPlay();
    w.getHammer();
    // The gift swaps the carpenter's timers: his waiting loop stops and his fretting one runs.
    EXPECT_FALSE(pending(w, StreetLife::kCarpenterWaits));
    EXPECT_TRUE(pending(w, ItemChain::kCarpenterFrets));
    w.tapGroup("大工");
    w.getCola();
    w.tapGroup("自販機");
    // Waits past the moment a second purchase would hand over its cola, so the missing popup
    // proves that nothing more was given.
    w.advance(ItemChain::kColaAt + 500);
    EXPECT_FALSE(w.closeItemPopup());
    int filled = 0;
    // isFilled counts as 0 or 1, so the hammer and one cola make 2; a second gift from either
    // giver would make 3.
    for (const auto& slot : w.scene()->itemList()->slots()) filled += slot.isFilled;
    EXPECT_EQ(filled, 2);
}

TEST(DenchuStreet, AJumpInTheAirIsIgnoredAndTheNextAfterTheLandingJumps) {
    World w;
    w.tutorialsSeen();
    w.retryToPlay();
    auto& heroine = w.layer().heroine();
    w.tapArea("notReachRect");
    ASSERT_TRUE(heroine.isJumping);
    EXPECT_TRUE(w.layer().groups().picture(Heroine::kGroup, "jump")->isVisible);
    // The walk is paused rather than cancelled, so the same stored timer can go on after the
    // landing.
    EXPECT_TRUE(w.host->engine().timers().isPaused(*w.scene()->visit()->timer(Heroine::kWalkFrames)));
    w.advance(500);
    // The landing timer's handle is kept to compare: a second jump started in the air would store
    // a new handle under the same key.
    const auto landing = *w.scene()->visit()->timer(Heroine::kBackToWalk);
    w.tapArea("notReachRect");
    EXPECT_EQ(*w.scene()->visit()->timer(Heroine::kBackToWalk), landing);
    // With the 500 ms before the ignored tap this makes 1000 ms and a frame since the jump began,
    // so the landing still comes on the first jump's schedule.
    w.advance(500 + kFrame);
    EXPECT_FALSE(heroine.isJumping);
    EXPECT_FALSE(w.host->engine().timers().isPaused(*w.scene()->visit()->timer(Heroine::kWalkFrames)));
    w.tapArea("notReachRect");
    EXPECT_TRUE(heroine.isJumping);
}

// Where each item is taken: the hammer and the cola on her, the can on him; anywhere else the
// item goes back to its slot.
struct DropCase {
    const char* item;
    const char* area;
    // True when the item should leave the bar, false when it should be back in its slot after the
    // drop.
    bool taken;
};

// GoogleTest finds this by its name and parameter type and prints, for instance, "hammer on
// catArea" instead of the raw bytes of the struct.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.item << " on " << c.area; }

class ItemDrops : public ::testing::TestWithParam<DropCase> {};

TEST_P(ItemDrops, EachItemIsTakenOnItsOwnTargetOnly) {
    const auto& c = GetParam();
    World w;
    w.tutorialsSeen();
    w.retryToPlay();
    auto& items = w.layer().items();
    const std::string item = c.item;
    // Any name other than hammer or cola means the can, so a misspelt item in the list of cases
    // would quietly test the can.
    eng::Ref<eng::Image> picture = item == "hammer" ? items.itemHammer : item == "cola" ? items.itemCola : items.itemAkikan;
    if (item == "hammer") w.getHammer();
    if (item != "hammer") w.getCola();
    // The can exists only after the cola is bought and drunk, so its cases go through both steps
    // first.
    if (item == "can") w.drinkCola();
    // A true result tells that the drop was made, not that the item was accepted: the refused
    // cases pass here too.
    ASSERT_TRUE(w.dropOn(picture, c.area));
    w.advance(500);
    EXPECT_EQ(w.slotOf(picture).has_value(), !c.taken);
    const bool endingThree = item == "can" && c.taken;
    // No ending reads as 0, so one comparison covers each case: 3 for the can on kareshiArea, 0
    // for the other six.
    EXPECT_EQ(w.scene()->ending().value_or(0), endingThree ? 3 : 0);
}

INSTANTIATE_TEST_SUITE_P(Denchu, ItemDrops,
                         ::testing::Values(DropCase{"hammer", "kanojoArea", true}, DropCase{"hammer", "kareshiArea", false},
                                           DropCase{"hammer", "catArea", false}, DropCase{"cola", "kanojoArea", true},
                                           DropCase{"cola", "kareshiArea", false}, DropCase{"can", "kanojoArea", false},
                                           DropCase{"can", "kareshiArea", true}),
                         [](const auto& info) { return std::string(info.param.item) + "On" + info.param.area; });

TEST(DenchuStreet, HerDropAreaRoamsWithHer) {
    World w;
    w.tutorialsSeen();
    w.retryToPlay();  // she has walked left for about a second
    w.getHammer();
    auto walker = w.layer().groups().picture(Heroine::kGroup, "normal_a");
    // Her starting place, read from the picture's stored origin because its current position has
    // already moved with the walk.
    const eng::Point home{walker->data().valueOr("originX", 0.0), walker->data().valueOr("originY", 0.0)};
    const auto now = World::placeOf(w.layer().heroine().area().rect);
    EXPECT_LT(now.x, home.x - 80);
    EXPECT_NEAR(now.x, World::placeOf(walker).x, 1);
    // Dropped where she started, at least 80 to the right of where she is now, the hammer must be
    // refused; an area left behind at her origin would take it.
    ASSERT_TRUE(w.dropAt(w.layer().items().itemHammer, home));
    w.advance(500);
    EXPECT_FALSE(w.layer().heroine().hasHammer);
    ASSERT_TRUE(w.dropOn(w.layer().items().itemHammer, "kanojoArea"));
    EXPECT_TRUE(w.layer().heroine().hasHammer);
}

TEST(DenchuStreet, ThePurchaseZoomsOnTheMachineAndHoldsTapsUntilTheCola) {
    World w;
    w.tutorialsSeen();
    w.retryToPlay();
    ASSERT_TRUE(w.tapGroup("自販機"));
    auto layer = w.layer().layer();
    EXPECT_TRUE(w.host->engine().timers().isPaused(*w.scene()->visit()->timer(Heroine::kWalkFrames)));
    w.advance(ItemChain::kZoomTime + kFrame);
    EXPECT_DOUBLE_EQ(layer->xScale, ItemChain::kZoomScale);
    EXPECT_DOUBLE_EQ(layer->x, ItemChain::kZoomX);
    EXPECT_DOUBLE_EQ(layer->y, ItemChain::kZoomY);
    EXPECT_TRUE(w.tapsBlocked());
    EXPECT_TRUE(w.layer().groups().picture(Heroine::kGroup, "cora_buy")->isVisible);
    // Brings the time since the tap to kColaAt and one frame, since the zoom time already waited
    // is taken off.
    w.advance(ItemChain::kColaAt - ItemChain::kZoomTime);
    EXPECT_FALSE(w.tapsBlocked());
    EXPECT_TRUE(w.closeItemPopup());
    w.advance(ItemChain::kZoomTime);
    // The way back is compared with a small tolerance, unlike the exact values asked at the end of
    // the zoom in.
    EXPECT_NEAR(layer->xScale, 1, 1e-9);
    EXPECT_NEAR(layer->x, 0, 1e-9);
    EXPECT_TRUE(w.slotOf(w.layer().items().itemCola));
}

TEST(DenchuStreet, TheDrinkHoldsTapsGlaresAndGivesTheCanAfterFourSeconds) {
    World w;
    w.tutorialsSeen();
    w.retryToPlay();
    w.getCola();
    ASSERT_TRUE(w.dropOn(w.layer().items().itemCola, "kanojoArea"));
    auto shows = [&](const char* name) { return w.layer().groups().picture(Heroine::kGroup, name)->isVisible; };
    EXPECT_TRUE(w.tapsBlocked());
    w.advance(kFrame);
    EXPECT_TRUE(shows("cora_drink_1"));
    w.advance(ItemChain::kSecondSip + kFrame);
    EXPECT_TRUE(shows("cora_drink_2"));
    // Each wait takes off the time already spent, so the checks fall two frames after kGlareAt and
    // then two frames after kCanAt, both counted from the drop.
    w.advance(ItemChain::kGlareAt - ItemChain::kSecondSip);
    EXPECT_TRUE(shows("cora_drink_3"));
    EXPECT_TRUE(pending(w, StreetLife::kFeetBlink));
    EXPECT_FALSE(w.slotOf(w.layer().items().itemAkikan));
    w.advance(ItemChain::kCanAt - ItemChain::kGlareAt);
    EXPECT_FALSE(w.tapsBlocked());
    EXPECT_TRUE(w.closeItemPopup());
    EXPECT_TRUE(w.slotOf(w.layer().items().itemAkikan));
}

// An ending begun in the purchase's first moments, before the taps are held: nothing is sold
// into the ending, and it plays unzoomed with its skip within reach.
TEST(DenchuStreet, AnEndingBegunDuringThePurchaseSellsNothing) {
    World w;
    w.tutorialsSeen();
    w.retryToPlay();
    ASSERT_TRUE(w.tapGroup("自販機"));
    w.advance(100);
    w.tapArea("kareshiArea");
    ASSERT_EQ(w.scene()->ending(), 2);
    // Runs past the time the cola would have come, so a purchase step that outlived the start of
    // the ending would show up in the checks below.
    w.advance(ItemChain::kColaAt + 500);
    EXPECT_FALSE(w.tapsBlocked());
    EXPECT_FALSE(w.slotOf(w.layer().items().itemCola));
    EXPECT_FALSE(w.closeItemPopup());
    EXPECT_DOUBLE_EQ(w.layer().layer()->xScale, 1);
    EXPECT_DOUBLE_EQ(w.layer().layer()->x, 0);
}

TEST(DenchuStreet, TheItemTutorialFollowsTheFirstItemAndPausesTheStage) {
    World w;
    // With the survey already seen, the first tutorial to open is the item one, brought up by the
    // hammer.
    w.stage().tutorial.clear("survey");
    w.retryToPlay();
    w.getHammer();
    auto& timers = w.host->engine().timers();
    // One handle is checked before and after closing the tutorial: the cat's timer must be paused
    // and resumed, not replaced by a new one.
    auto cat = *w.scene()->visit()->timer(StreetLife::kCatSleeps);
    EXPECT_TRUE(timers.isPaused(cat));
    EXPECT_TRUE(w.closeTutorial());
    EXPECT_TRUE(w.stage().tutorial.isCleared("item"));
    EXPECT_FALSE(timers.isPaused(cat));
    w.getCola();
    EXPECT_FALSE(w.closeTutorial());  // seen
}

TEST(DenchuStreet, TheCrowsTurnAtEachEndOfTheirFlight) {
    World w;
    w.tutorialsSeen();
    w.retry();
    auto crow = w.layer().groups().picture("カラス1", "karasu_1a");
    EXPECT_DOUBLE_EQ(crow->xScale, 1);
    // The flight is timed from the start of the intro, as retry does not wait for play; the two
    // extra frames let the turn at 5000 ms run.
    w.advance(5000 + 2 * kFrame);
    EXPECT_DOUBLE_EQ(crow->xScale, -1);
    // Both wing pictures must be mirrored together, or the crow would flip direction each time
    // they alternate.
    EXPECT_DOUBLE_EQ(w.layer().groups().picture("カラス1", "karasu_1b")->xScale, -1);
    w.advance(5000);
    EXPECT_DOUBLE_EQ(crow->xScale, 1);
}

TEST(DenchuStreet, TheMarkerOnHisFeetBlinksEightTimes) {
    World w;
    w.tutorialsSeen();
    w.retry();
    auto marker = w.layer().groups().picture("足強調", "kareshi_kyoucyou");
    for (int count = 1; count <= StreetLife::kBlinks; ++count) {
        w.advance(StreetLife::kBlinkEvery);
        // The marker starts hidden and each blink toggles it: shown on 1, 3, 5 and 7, hidden on 2,
        // 4, 6 and 8, so the even count leaves it hidden.
        EXPECT_EQ(marker->isVisible, count % 2 == 1) << count;
    }
    w.advance(1000);
    EXPECT_FALSE(marker->isVisible);
    EXPECT_FALSE(pending(w, StreetLife::kFeetBlink));
}

// A tap on the cat goes on to what lies below it; the other areas keep their taps.
TEST(DenchuStreet, ATapOnTheCatGoesOnBelow) {
    World w;
    w.tutorialsSeen();
    w.retryToPlay();
    auto& display = w.host->engine().display();
    int heard = 0;
    auto below = display.newRect(w.layer().layer(), 0, 0, 1280, 2272);
    below->isVisible = false;
    // An invisible rectangle would get no taps by itself; this flag lets it listen without being
    // drawn.
    below->isHitTestable = true;
    below->addTapListener([&](const eng::TapEvent&) {
        ++heard;
        return true;
    });
    // Sent behind everything else in the layer, it hears just the taps that the areas above let
    // through.
    below->toBack();
    auto cat = w.layer().groups().object("猫");
    const double x0 = cat->x, y0 = cat->y;
    w.tapArea("catArea");
    EXPECT_EQ(heard, 1);
    w.tapArea("notReachRect");
    // The count stays at 1 because notReachRect keeps its tap, though the rectangle lies under it
    // too.
    EXPECT_EQ(heard, 1);
    w.advance(1000);  // the shake is over, the cat back where it lay
    EXPECT_DOUBLE_EQ(cat->x, x0);
    EXPECT_DOUBLE_EQ(cat->y, y0);
}

} // namespace
