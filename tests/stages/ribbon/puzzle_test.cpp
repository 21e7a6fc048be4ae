// The park's play: the entrance, the first flower's window against the newspaper man's ticks
// (held by a pause), the crown at the third flower in any order, the crown for the ribbon, the
// items that go back to their slots, and the jumps at the beehive and the boyfriend.
#include "park_world.h"

#include "engine/core/engine.h"
#include "game/app.h"

#include <gtest/gtest.h>

namespace {

using park_test::kEntrance;
using park_test::kFrame;
using park_test::World;
namespace key = game::ribbon::key;

// The times add up to kEntrance: the first check comes one frame in, the next 3 frames before 2500
// ms, the last 3 frames after it. Until the touches open, the heroine's group keeps its offset of
// 740, and then it is back at 0. The tolerance of 5 allows for what the slide covers in its first
// frame.
TEST(ParkEntrance, TheHeroineRunsInWhileTheViewSlidesToTheMiddleAndTouchesWaitForHer) {
    World w;
    w.retry();
    EXPECT_TRUE(w.park()->tapFilter()->isBlocking());
    w.advance(kFrame);
    EXPECT_NEAR(w.scrollX(), -1280, 5);  // the jump to the right screen, then the slide
    w.advance(kEntrance - kFrame - 3 * kFrame);
    EXPECT_TRUE(w.park()->tapFilter()->isBlocking());
    EXPECT_EQ(w.layer().group(key::kanojo)->x, 640 + 100);
    w.advance(6 * kFrame);
    EXPECT_FALSE(w.park()->tapFilter()->isBlocking());
    EXPECT_EQ(w.layer().group(key::kanojo)->x, 0);
    EXPECT_DOUBLE_EQ(w.scrollX(), -640);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/1normal.mp3");
}

// A tap on the first flower at a time (ms since play started), with or without a pause of the
// park's timers before it: the paused time does not count.
struct FlowerCase {
    // The time is total virtual time since play started, with any pause included, so play time at
    // the tap is at minus pausedFor. It must lie later than the entrance plus the pause, as the
    // test can only advance forwards.
    double at;
    bool picked;
    double pausedFor = 0;
};

void PrintTo(const FlowerCase& c, std::ostream* os) { *os << "at " << c.at << " paused " << c.pausedFor; }

class ParkFirstFlower : public ::testing::TestWithParam<FlowerCase> {};

// The pause is placed right after the entrance, at about 2533 ms, and is over before the tap. The
// advance that follows subtracts the time already spent, so the tap comes at the same total time
// with or without a pause.
TEST_P(ParkFirstFlower, CanBePickedOnlyWhileTheManLowersHisPaper) {
    const auto& c = GetParam();
    World w;
    w.retry();
    const double start = w.now();
    w.advance(kEntrance + 2 * kFrame);
    if (c.pausedFor > 0) {
        w.park()->pauseAnimation();
        w.advance(c.pausedFor);
        w.park()->resumeAnimation();
    }
    w.advance(start + c.at - w.now());
    w.look(-640);
    w.tapArea("flower1");
    EXPECT_EQ(!w.layer().group(key::hana1)->isVisible, c.picked);
    EXPECT_EQ(w.layer().flowerCount, c.picked ? 1 : 0);
}

// The cases bracket the edges of a 12 s cycle whose first 3 s are open: 0 to 3000, 12000 to 15000
// and 24000 to 27000 ms. With a pause the play time decides: 12100 - 2000 = 10100 is closed,
// although 12100 alone is open, and 16000 - 3000 = 13000 is open, although 16000 alone is closed.
INSTANTIATE_TEST_SUITE_P(Park, ParkFirstFlower,
                         ::testing::Values(FlowerCase{2900, true}, FlowerCase{3100, false}, FlowerCase{11900, false},
                                           FlowerCase{12100, true}, FlowerCase{14900, true}, FlowerCase{15100, false},
                                           FlowerCase{24100, true}, FlowerCase{27100, false},
                                           // paused time is not counted
                                           FlowerCase{12100, false, 2000}, FlowerCase{16000, true, 3000}));

TEST(ParkFirstFlower, TheManShowsHisSecondPictureWhileTheFlowerCanBePicked) {
    World w;
    w.playPark();
    auto& man = w.layer().group(key::ojisan);
    // playPark has already used 2500 ms and 2 frames, so this lands about 33 ms after the window
    // opens at 12000 ms. The 3000 ms below then land as far behind its close at 15000 ms.
    w.advance(12000 - kEntrance);
    EXPECT_TRUE(man["ojisan_2"]->isVisible);
    EXPECT_TRUE(w.layer().tapArea("flower1")->isHitTestable);
    w.advance(3000);
    EXPECT_TRUE(man["ojisan_1"]->isVisible);
    EXPECT_FALSE(w.layer().tapArea("flower1")->isHitTestable);
}

TEST(ParkFlowers, InAnyOrderTwoFlowerItemsThenTheCrownInsteadOfAThird) {
    World w;
    w.playPark();
    ASSERT_TRUE(w.take("flower3", -640));
    ASSERT_TRUE(w.take("flower2", -640));
    EXPECT_EQ(w.slotOf("flower3"), 0);
    EXPECT_EQ(w.slotOf("flower2"), 1);
    // The first flower's first window may have closed by now, so the wait allows a full cycle of
    // 12 s for the next one.
    ASSERT_TRUE(w.advanceUntil([&] { return w.layer().tapArea("flower1")->isHitTestable; }, 12000));
    ASSERT_TRUE(w.take("flower1", -640));
    EXPECT_EQ(w.slotOf("flower1"), -1);
    // The crown goes into slot 2 even though the two flower items disappear: the slots before it
    // are not refilled.
    EXPECT_EQ(w.slotOf("kanmuri"), 2);
    EXPECT_FALSE(w.layer().item("flower2")->isVisible);
    EXPECT_FALSE(w.layer().item("flower3")->isVisible);
}

// The exchange is checked on both sides of its 3000 ms, at 2950 and at 3050 ms. Touches stay
// blocked throughout, so nothing else can be dragged in between. The boy's hop timer is gone as
// soon as the crown is taken, and the cheering timer is there once the ribbon is given.
TEST(ParkCrown, TheGirlTakesTheCrownAndGivesTheRibbonThreeSecondsLater) {
    World w;
    w.playPark();
    ASSERT_TRUE(w.makeCrown());
    w.look(-640);
    ASSERT_TRUE(w.give("kanmuri", "successKanmuri"));
    EXPECT_FALSE(w.layer().item("kanmuri")->isVisible);
    EXPECT_TRUE(w.park()->tapFilter()->isBlocking());
    EXPECT_FALSE(w.park()->visit()->timer(game::ribbon::timer::boyHops).has_value());
    w.advance(3000 - 3 * kFrame);
    EXPECT_EQ(w.slotOf("ribbon"), -1);
    EXPECT_TRUE(w.park()->tapFilter()->isBlocking());
    w.advance(6 * kFrame);
    EXPECT_FALSE(w.park()->tapFilter()->isBlocking());
    EXPECT_TRUE(w.layer().group(key::onnanoko)["nomal_kanmuri"]->isVisible);
    EXPECT_TRUE(w.park()->visit()->timer(game::ribbon::timer::kidsCheer).has_value());
    ASSERT_TRUE(w.closeItemPopup());
    // Slots 0 to 2 went to the two flowers and the crown, so the ribbon lands in slot 3.
    EXPECT_EQ(w.slotOf("ribbon"), 3);
}

// Items dropped where they are not taken go back to their slots.
struct BackCase {
    const char* item;
    const char* onto;
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.item << " on " << c.onto; }

class ParkItemsBack : public ::testing::TestWithParam<BackCase> {};

TEST_P(ParkItemsBack, GoBackToTheirSlots) {
    const auto& c = GetParam();
    World w;
    w.playPark();
    ASSERT_TRUE(w.take("flower2", -640));
    ASSERT_TRUE(w.take("flower3", -640));
    // Each item needs a different amount of play first: flower2 only the two flowers, the crown
    // also the third, and the ribbon the exchange with the girl as well.
    if (std::string(c.item) != "flower2") {
        ASSERT_TRUE(w.advanceUntil([&] { return w.layer().tapArea("flower1")->isHitTestable; }, 13000));
        ASSERT_TRUE(w.take("flower1", -640));
        if (std::string(c.item) == "ribbon") {
            ASSERT_TRUE(w.getRibbon());
        }
    }
    w.look(-640);
    // The slot is noted before the drag because it differs by item, for example 2 for the crown
    // and 3 for the ribbon, and the item must return to that very slot.
    const int slot = w.slotOf(c.item);
    ASSERT_GE(slot, 0);
    ASSERT_TRUE(w.give(c.item, c.onto));
    EXPECT_FALSE(w.park()->ending());
    EXPECT_EQ(w.slotOf(c.item), slot);
}

// The crown and the ribbon are each dropped on the area meant for the other, so an area that
// accepted just anything would fail here.
INSTANTIATE_TEST_SUITE_P(Park, ParkItemsBack,
                         ::testing::Values(BackCase{"flower2", "successKanmuri"}, BackCase{"flower2", "successRibbon"},
                                           BackCase{"kanmuri", "successRibbon"}, BackCase{"ribbon", "successKanmuri"}));

// A jump at something out of reach: the view, the heroine's shift while it lasts, and taps
// ignored until its zoom-out ends.
struct JumpCase {
    // The area is a tap area's key, viewX the scroll position before the tap, scrollTo the
    // position 1000 ms later and shiftX the heroine's x right after the tap.
    const char* area;
    double viewX, scrollTo, shiftX;
};

class ParkJump : public ::testing::TestWithParam<JumpCase> {};

TEST_P(ParkJump, TwoJumpsThenBackToWalking) {
    const auto& c = GetParam();
    World w;
    w.playPark();
    w.look(c.viewX);
    w.tapArea(c.area);
    EXPECT_EQ(w.layer().phase, std::optional<std::string>("ジャンプする"));
    EXPECT_EQ(w.layer().group(key::kanojo)->x, c.shiftX);
    EXPECT_TRUE(w.park()->tapFilter()->isBlocking());
    w.advance(1000);
    EXPECT_DOUBLE_EQ(w.scrollX(), c.scrollTo);
    // An empty phase marks the return to walking, and the touches, the heroine's x and the zoom
    // must all be restored by the time it empties.
    ASSERT_TRUE(w.advanceUntil([&] { return !w.layer().phase; }, 3000));
    EXPECT_FALSE(w.park()->tapFilter()->isBlocking());
    EXPECT_EQ(w.layer().group(key::kanojo)->x, 0);
    EXPECT_DOUBLE_EQ(w.layer().layer()->xScale, 1);
    EXPECT_FALSE(w.park()->ending());
}

// The two jumps reach their place differently: at the hive the view stays at -640 and the heroine
// shifts by -150, while at the boyfriend the view moves from -1280 to -790 and she stays at 0.
INSTANTIATE_TEST_SUITE_P(Park, ParkJump,
                         ::testing::Values(JumpCase{"hachi", -640, -640, -150}, JumpCase{"kareshi", -1280, -790, 0}),
                         [](const auto& info) { return std::string(info.param.area); });

// Each jump gets a world of its own, so neither starts with anything left over from the other. The
// times are virtual ms, independent of the machine's speed, and the difference must be 500 ms to
// within 3 frames (50 ms).
TEST(ParkJump, TheHiveJumpTakesLongerThanTheBoyfriendsByItsLanding) {
    double took[2];
    const char* areas[] = {"hachi", "kareshi"};
    for (int i = 0; i < 2; ++i) {
        World w;
        w.playPark();
        w.look(i == 0 ? -640 : -1280);
        const double start = w.now();
        w.tapArea(areas[i]);
        ASSERT_TRUE(w.advanceUntil([&] { return !w.layer().phase; }, 4000));
        took[i] = w.now() - start;
    }
    EXPECT_NEAR(took[0] - took[1], 500, 3 * kFrame);
}

} // namespace
