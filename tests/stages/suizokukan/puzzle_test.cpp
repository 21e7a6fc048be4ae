// The aquarium's rules of play on the stage layer: the scroll filter, the staff's key window,
// the curtain and the lockers, the suit on the walking heroine, the shop without money, the
// climb and dive into the tank, and the tank's taps (shell, turtle, seaweeds) with the bar
// never needing a sixth slot.
#include "aquarium_world.h"

#include "game/app.h"
#include "game/views/tap_filter.h"

#include <gtest/gtest.h>

namespace {

using aquarium_test::kFrame;
using aquarium_test::World;
namespace key = aquarium_test::key;
namespace timer = aquarium_test::timer;

// The cases pin down that the threshold counts the finger's whole travel, not the size of one
// move: thirty pixels in ten moves is only 3 px a move, yet the view follows all 30. Four pixels
// stay swallowed whether they come in one move or in four of 1 px. Once the threshold is reached
// nothing is lost, so 5 px of travel scrolls 5, not 1.
struct DragCase {
    const char* name;
    double by;        // the finger's travel to the left
    int moves;        // moves of the drag
    double scrolled;  // how far the view follows
};

class ScrollFilter : public ::testing::TestWithParam<DragCase> {};

TEST_P(ScrollFilter, SwallowsHorizontalMovesUnderFivePixels) {
    const auto& c = GetParam();
    World w;
    w.start();
    // Starting at -400 leaves room to scroll further left, so a result of -400 means the moves
    // were swallowed; for thirtyInSteps the view must end at exactly -430.
    w.look(-400);
    const double y = 250;  // the tank's water, where nothing answers taps
    w.host->drag(400, y, 400 - c.by, y, c.moves * kFrame);
    EXPECT_DOUBLE_EQ(w.scrollX(), -400 - c.scrolled);
}

INSTANTIATE_TEST_SUITE_P(Drags, ScrollFilter,
                         ::testing::Values(DragCase{"fourPixels", 4, 1, 0}, DragCase{"fivePixels", 5, 1, 5},
                                           DragCase{"slowFour", 4, 4, 0}, DragCase{"thirtyInSteps", 30, 10, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// Taps the staff before the key shows, after it has gone again, and finally while it shows. The
// last step also proves that the two missed taps did not use up the chance.
TEST(AquariumStaff, TheKeyCanBeTakenOnlyWhileItShows) {
    World w;
    w.start();
    ASSERT_FALSE(w.state().canGet);
    w.tapOn(w.staff());  // before "can_look_key"
    EXPECT_FALSE(w.state().keyTaken);
    ASSERT_TRUE(w.waitForKey());
    // waitForKey returns with the window open, so the test waits for it to close again; one staff
    // loop is enough time for that.
    ASSERT_TRUE(w.advanceUntil([&] { return !w.state().canGet; }, aquarium_test::kStaffLoop));  // "not_look_key"
    w.tapOn(w.staff());
    EXPECT_FALSE(w.state().keyTaken);
    EXPECT_EQ(w.slotOf("key"), -1);
    ASSERT_TRUE(w.takeKey());
    auto staff = w.layer().skelo(aquarium_test::skel::staffHaveKey);
    // An empty attachment in the key's slot means the key is no longer drawn, while the staff's
    // animation must go on running without it.
    EXPECT_EQ(staff->skeleton().findSlot("staff/staff_key")->attachment(), nullptr);  // gone from the hand
    EXPECT_TRUE(staff->isAnimationStarted());
}

// Walks the whole route in its required order: curtain and key, then the suit from the locker,
// then wearing it, then the dive. Each step is asserted because the next depends on it.
TEST(AquariumRoad, TheCurtainTheKeyTheLockerAndTheSuitReachTheTank) {
    World w;
    w.start();
    ASSERT_TRUE(w.openCurtain());
    ASSERT_TRUE(w.takeKey());
    ASSERT_TRUE(w.takeSuit());
    EXPECT_GE(w.slotOf("key"), 0);  // the key stays
    EXPECT_FALSE(w.layer().object(key::divingSet)->isVisible);
    ASSERT_TRUE(w.wearSuit());
    EXPECT_EQ(w.slotOf("suit"), -1);
    EXPECT_FALSE(w.layer().object(key::walkKanojo)->isVisible);
    EXPECT_TRUE(w.layer().object(key::scubaKanojo)->isVisible);
    ASSERT_TRUE(w.dive());
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/6suizokukan.mp3");
    EXPECT_DOUBLE_EQ(w.scrollX(), -230);
    // The swimmer alternates between two frames, so either may be the one showing at this moment.
    EXPECT_TRUE(w.layer().picture(key::swimKanojo, "swim_1b")->isVisible ||
                w.layer().picture(key::swimKanojo, "swim_1a")->isVisible);
    EXPECT_FALSE(w.aquarium()->tapFilter()->isBlocking());
}

struct KeyCase {
    const char* name;
    bool curtain;      // opened first
    const char* area;  // where the key is dropped
    bool right, left;  // which locker opens
};

class AquariumKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AquariumKey, OpensTheLockerItIsDroppedOnOnlyBehindTheOpenCurtainAndStaysInTheBar) {
    const auto& c = GetParam();
    World w;
    w.start();
    ASSERT_TRUE(w.takeKey());
    if (c.curtain) {
        ASSERT_TRUE(w.openCurtain());
    }
    // A true result from give only means the drop was carried out, not that a locker opened: the
    // two cases with the curtain closed pass here and still expect both lockers shut.
    ASSERT_TRUE(w.give("key", c.area));
    EXPECT_EQ(w.state().rightOpened, c.right);
    EXPECT_EQ(w.state().leftOpened, c.left);
    EXPECT_GE(w.slotOf("key"), 0);
    // Each locker's key picture shows exactly while that locker is unopened, so it is compared
    // with the negated expectation.
    EXPECT_EQ(w.layer().object(key::lockerRightKey)->isVisible, !c.right);
    EXPECT_EQ(w.layer().object(key::lockerLeftKey)->isVisible, !c.left);
    // Only the right locker gives the diving set.
    w.tapOn(w.layer().picture(key::divingSet, "diving_set"));
    // The order inside the && matters: the item popup has to be closed before the bar is searched
    // for the suit. In the "left" case a locker is open, yet no popup comes, so the whole
    // expression is false as expected.
    EXPECT_EQ(w.closeItemPopup() && w.slotOf("suit") >= 0, c.right);
}

INSTANTIATE_TEST_SUITE_P(Aquarium, AquariumKey,
                         ::testing::Values(KeyCase{"rightBehindTheCurtain", false, "lockerAreaRight", false, false},
                                           KeyCase{"leftBehindTheCurtain", false, "lockerAreaLeft", false, false},
                                           KeyCase{"right", true, "lockerAreaRight", true, false},
                                           KeyCase{"left", true, "lockerAreaLeft", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AquariumKey, DroppedAgainOnAnOpenLockerItDoesNothing) {
    World w;
    w.start();
    ASSERT_TRUE(w.openCurtain());
    ASSERT_TRUE(w.takeKey());
    ASSERT_TRUE(w.takeSuit());
    // takeSuit has already opened the right locker, so this drop meets an open one; it must
    // neither close it, open the left one, nor use up the key.
    ASSERT_TRUE(w.give("key", "lockerAreaRight"));
    EXPECT_TRUE(w.state().rightOpened);
    EXPECT_FALSE(w.state().leftOpened);
    EXPECT_GE(w.slotOf("key"), 0);
}

struct LockerCase {
    const char* name;
    const char* area;
    double shift;  // where the trying heroine stands from 700 ms on
};

class AquariumLockedLocker : public ::testing::TestWithParam<LockerCase> {};

// The heroine has no key here. Tapping a locker swaps the walking heroine for the one at the
// locker and blocks taps until the act ends: 700 ms to the check of her place, then 2100 ms more,
// 2800 in all, with two frames of slack at each check.
TEST_P(AquariumLockedLocker, TheHeroineTriesItAndPlayComesBackAfter2800ms) {
    const auto& c = GetParam();
    World w;
    w.start();
    ASSERT_TRUE(w.openCurtain());
    w.see(w.layer().area(c.area));
    w.tap(World::centreOf(w.layer().area(c.area)));
    auto* filter = w.aquarium()->tapFilter();
    EXPECT_TRUE(filter->isBlocking());
    EXPECT_TRUE(w.layer().picture(key::lockerKanojo, "1_ayashimu")->isVisible);
    EXPECT_FALSE(w.layer().picture(key::walkKanojo, "walk_1a")->isVisible);
    w.advance(700 + 2 * kFrame);
    EXPECT_DOUBLE_EQ(w.layer().object(key::lockerKanojo)->x, c.shift);
    w.advance(2100 + 2 * kFrame);
    EXPECT_FALSE(filter->isBlocking());
    EXPECT_FALSE(w.layer().picture(key::lockerKanojo, "3_akanai")->isVisible);
    // Her offset must be back at 0, or the left locker's -50 would carry over into the next try.
    EXPECT_DOUBLE_EQ(w.layer().object(key::lockerKanojo)->x, 0);
    EXPECT_TRUE(w.layer().picture(key::walkKanojo, "walk_1a")->isVisible ||
                w.layer().picture(key::walkKanojo, "walk_1b")->isVisible);
}

INSTANTIATE_TEST_SUITE_P(Aquarium, AquariumLockedLocker,
                         ::testing::Values(LockerCase{"right", "lockerAreaRight", 0},
                                           LockerCase{"left", "lockerAreaLeft", -50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AquariumShop, WithoutMoneyTheClerkSaysNoAndPlayComesBackAfter2400ms) {
    World w;
    w.start();
    // The second round shows that the refusal can be repeated and leaves nothing behind. Each
    // round checks at 800 ms and again 1600 ms later, which makes the 2400 ms of blocking.
    for (int attempt = 0; attempt < 2; ++attempt) {
        w.see(w.layer().area("shopArea"));
        w.tap(World::centreOf(w.layer().area("shopArea")));
        auto* filter = w.aquarium()->tapFilter();
        EXPECT_TRUE(filter->isBlocking());
        w.advance(800 + 2 * kFrame);
        EXPECT_TRUE(w.layer().picture(key::teiin, "no_money")->isVisible);
        w.advance(1600);
        EXPECT_FALSE(filter->isBlocking());
        w.advance(1000);
        EXPECT_FALSE(w.layer().picture(key::teiin, "no_money")->isVisible);  // the clerk's idle frames again
    }
}

TEST(AquariumSuit, TheHeroinesDropAreaWalksWithHer) {
    World w;
    w.start();
    const double startX = w.layer().area("kanojoArea")->x;
    ASSERT_TRUE(w.openCurtain());
    ASSERT_TRUE(w.takeKey());
    ASSERT_TRUE(w.takeSuit());
    // She has to walk more than 250 px from her start, so that a drop on the old spot misses the
    // area that moved with her.
    ASSERT_TRUE(w.advanceUntil([&] { return w.layer().area("kanojoArea")->x > startX + 250; }, 10000));
    // With the view at 0, startX can be used directly as the point to drop on.
    w.look(0);
    // As with the key, success here means only that the drag took place; the suit must stay in the
    // bar and unworn.
    ASSERT_TRUE(w.dragItem(w.slotOf("suit"), eng::Point{startX, w.layer().area("kanojoArea")->y}));
    EXPECT_FALSE(w.state().isWearingSuit);  // where she stood at the start
    EXPECT_GE(w.slotOf("suit"), 0);
    ASSERT_TRUE(w.wearSuit());
    EXPECT_FALSE(w.layer().area("kanojoArea"));  // gone with her walk
}

TEST(AquariumTank, TheShopAndTheLeftLockerNoLongerAnswerInTheTank) {
    World w;
    w.start();
    ASSERT_TRUE(w.intoTheTank());
    auto* filter = w.aquarium()->tapFilter();
    // On land both areas start an act that blocks taps, so a filter that stays open right after
    // the tap shows that neither act began.
    for (auto area : {"shopArea", "lockerAreaLeft"}) {
        w.see(w.layer().area(area));
        w.tap(World::centreOf(w.layer().area(area)));
        EXPECT_FALSE(filter->isBlocking()) << area;
    }
    EXPECT_FALSE(w.layer().picture(key::teiin, "no_money")->isVisible);
}

TEST(AquariumTank, TheTurtleAnswersAgainAndAgainEachTimeBlockingTapsFor2000ms) {
    World w;
    w.start();
    ASSERT_TRUE(w.intoTheTank());
    auto* filter = w.aquarium()->tapFilter();
    for (int tapN = 0; tapN < 2; ++tapN) {
        w.tapOn(w.layer().object(key::kame));
        EXPECT_TRUE(filter->isBlocking());
        // The view must have reached -830 by 400 ms; the further 1600 ms complete the 2000 ms of
        // blocking, and the second round must give the same figures.
        w.advance(400 + 2 * kFrame);
        EXPECT_DOUBLE_EQ(w.scrollX(), -830);
        w.advance(1600);
        EXPECT_FALSE(filter->isBlocking());
    }
    EXPECT_FALSE(w.aquarium()->ending());
}

// The 640 px shift is applied once, not per act: the swimmer goes from x to x + 640 after the
// first turtle tap and must not be at x + 1280 after the second. Each wait of 2100 ms outlasts the
// 2000 ms act.
TEST(AquariumTank, AfterTheFirstActTheSwimmerStaysOneScreenRight) {
    World w;
    w.start();
    ASSERT_TRUE(w.intoTheTank());
    const double x = w.layer().picture(key::swimKanojo, "swim_1a")->x;
    w.tapOn(w.layer().object(key::kame));
    w.advance(2100);
    EXPECT_DOUBLE_EQ(w.layer().picture(key::swimKanojo, "swim_1a")->x, x + 640);
    w.tapOn(w.layer().object(key::kame));
    w.advance(2100);
    EXPECT_DOUBLE_EQ(w.layer().picture(key::swimKanojo, "swim_1a")->x, x + 640);
}

TEST(AquariumTank, SeaweedsDoNothingBeforeTheDive) {
    World w;
    w.start();
    w.tapOn(w.layer().object(key::kusa4));
    // Index 1 of seaweedGot belongs to kusa4.
    EXPECT_FALSE(w.state().seaweedGot[1]);
    EXPECT_TRUE(w.layer().object(key::kusa4)->isVisible);
}

// The count works out because the suit left the bar when it was worn: key, money and three
// seaweeds make five.
TEST(AquariumBar, TheKeyTheMoneyAndThreeSeaweedsFillExactlyTheFiveSlots) {
    World w;
    w.start();
    ASSERT_TRUE(w.intoTheTank());
    ASSERT_TRUE(w.takeMoney());
    for (int n : {3, 4}) {
        w.pull(n);
        // Each popup is closed before the next seaweed is pulled.
        ASSERT_TRUE(w.closeItemPopup());
    }
    w.pull(5);
    ASSERT_TRUE(w.closeItemPopup());  // the third starts ending 5; the bar keeps its items
    EXPECT_EQ(w.itemCount(), 5);
    // Looking up each item by name shows that none was pushed out, which the count alone would
    // not.
    for (auto k : {"key", "money", "kusa3", "kusa4", "kusa5"}) EXPECT_GE(w.slotOf(k), 0) << k;
}

} // namespace
