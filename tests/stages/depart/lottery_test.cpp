// The lottery stall and the chubby man: the prizes come in the order the tickets are dropped,
// whichever ticket it is; items are taken only on their own floor; the super-spicy snack given
// before he joined is ending 4, whose result opens 16.0 s after the drop.
#include "store_world.h"

#include "game/models/ending.h"
#include "game/stages/depart/endings.h"

#include <gtest/gtest.h>

namespace {

using store_test::kFrame;
using store_test::World;

TEST(StoreLottery, TheNthDrawWinsTheNthPrize) {
    const std::pair<int, const char*> cases[] = {{1, "danberu"}, {2, "gekikara"}, {3, "hamu"}, {4, ""}, {0, ""}};
    for (auto [n, prize] : cases) EXPECT_EQ(game::depart::prizeOfDraw(n), prize) << n;
}

// The two tickets of the upper floors, then the third floor shown.
void twoTickets(World& w) {
    ASSERT_TRUE(w.takeSecondTicket());
    ASSERT_TRUE(w.takeThirdTicket());
}

TEST(StoreLottery, TheThirdFloorsTicketDrawnFirstStillWinsTheDumbbell) {
    World w;
    w.open();
    twoTickets(w);
    ASSERT_TRUE(w.draw("ticket3", "danberu"));
    EXPECT_EQ(w.slotOf("ticket3"), -1);
    ASSERT_TRUE(w.draw("ticket2", "gekikara"));
    EXPECT_EQ(w.third().fukubikiCount(), 2);
}

TEST(StoreLottery, ATicketDroppedOnAnotherFloorGoesBackToItsSlot) {
    World w;
    w.open();
    ASSERT_TRUE(w.takeSecondTicket());
    const int slot = w.slotOf("ticket2");
    ASSERT_TRUE(w.give("ticket2", {200, 286}));  // the stall's place, but on the second floor
    w.advance(1000);
    EXPECT_EQ(w.slotOf("ticket2"), slot);
    EXPECT_EQ(w.third().fukubikiCount(), 0);
}

TEST(StoreLottery, TheStallTappedWithoutADropAsksForATicket) {
    World w;
    w.open();
    w.floor(3);
    w.tap(200, 286);
    w.advance(1000);
    EXPECT_TRUE(w.third().group("屋台のチケット")["no_fukubiki_fukidashi"]->isVisible);
    w.advance(1200);
    EXPECT_FALSE(w.third().group("屋台のチケット")["no_fukubiki_fukidashi"]->isVisible);
    EXPECT_FALSE(w.store()->tapFilter()->isBlocking());
}

TEST(StoreGekikara, TheSnackForTheHungryManIsEndingFourAtSixteenSeconds) {
    World w;
    w.open();
    twoTickets(w);
    ASSERT_TRUE(w.draw("ticket2", "danberu"));
    ASSERT_TRUE(w.draw("ticket3", "gekikara"));
    ASSERT_TRUE(w.give("gekikara", {470, 328}));
    ASSERT_TRUE(w.ended(4));
    const double start = w.now();
    EXPECT_EQ(w.slotOf("gekikara"), -1);
    w.advance(2 * kFrame);
    EXPECT_FALSE(w.buttons().layer()->isVisible);
    EXPECT_FALSE(w.store()->itemList()->group()->isVisible);
    w.expectResultAt(4, start, game::depart::kGekikaraLength);
}

TEST(StoreGekikara, OnceTheChubbyManHasJoinedTheSnackIsRefusedAndStaysInTheBar) {
    World w;
    w.open();
    w.flags().hasOdebu = true;
    w.floor(3);
    w.store()->items()->give("gekikara");
    ASSERT_TRUE(w.closeItemPopup());
    const int slot = w.slotOf("gekikara");
    ASSERT_TRUE(w.give("gekikara", {470, 328}));
    w.advance(1000);
    EXPECT_FALSE(w.store()->ending().has_value());
    EXPECT_EQ(w.slotOf("gekikara"), slot);
}

TEST(StoreGekikara, TheReplayShowsTheThirdFloorAndHandsBackUnlockingNothing) {
    World w;
    w.replay(4);
    ASSERT_TRUE(w.ended(4));
    EXPECT_TRUE(w.third().layer()->isVisible);
    EXPECT_FALSE(w.first().layer()->isVisible);
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay().empty(); }, 17000));
    EXPECT_TRUE(w.unlocks().empty());
}

} // namespace
