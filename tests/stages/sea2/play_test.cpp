// The beach's play: the sushi out of one rice ball and two toppings in every order of pick-up,
// a full bar that takes nothing from the beach, the rod and the catch of the fish.
#include "sea2_world.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using sea2_test::kFrame;
using sea2_test::World;
using Keys = std::set<std::string>;

const char* const kAllItems[] = {"turizao",  "fish",     "meat",     "corn",     "yakisoba",   "kani",       "netaEgg",
                                 "netaFish", "onigiri1", "onigiri2", "onigiri3", "sushiMagro", "sushiTamago"};

Keys inBar(World& w) {
    Keys keys;
    for (const char* k : kAllItems)
        if (w.slotOf(k) >= 0) keys.insert(k);
    return keys;
}

// The three pick-ups and where each sits: the rice ball of the boss, the tuna of the cooler box,
// the egg of the lunch box.
struct Pick {
    char code;
    const char* area;
    const char* container;
};
const Pick kPicks[] = {{'O', "onigiri", "おにぎり_グループ"},
                       {'T', "coolerbox", "クーラーボックス_グループ"},
                       {'E', "obento", "お弁当_グループ"}};

struct SushiCase {
    const char* order;
    std::vector<int> popups; // the items each pick-up gives, each through a popup of its own
    std::vector<Keys> after; // the bar after each pick-up
};

class Sea2Sushi : public ::testing::TestWithParam<SushiCase> {};

TEST_P(Sea2Sushi, OneRiceBallAndTwoToppingsMakeBothSushiInAnyOrder) {
    const auto& c = GetParam();
    World w;
    w.play();
    w.advanceTo(1000);
    w.onlyOnScreen({kPicks[0].container, kPicks[1].container, kPicks[2].container});
    for (std::size_t i = 0; i < c.after.size(); ++i) {
        const Pick* pick = nullptr;
        for (const auto& p : kPicks)
            if (p.code == c.order[i]) pick = &p;
        ASSERT_TRUE(w.tapArea(pick->area)) << c.order << " " << i;
        EXPECT_EQ(w.closeItemPopups(), c.popups[i]) << c.order << " " << i;
        EXPECT_EQ(inBar(w), c.after[i]) << c.order << " after " << i + 1;
        EXPECT_FALSE(w.layer().tapArea(pick->area)); // it works once
    }
    // Each item in a slot of its own, placed, each slot freed by its own removal.
    const int tuna = w.slotOf("sushiMagro"), egg = w.slotOf("sushiTamago");
    ASSERT_GE(tuna, 0);
    ASSERT_GE(egg, 0);
    EXPECT_NE(tuna, egg);
    w.scene()->itemList()->removeItem(w.layer().item("sushiMagro"));
    EXPECT_EQ(w.slotOf("sushiTamago"), egg);
    EXPECT_TRUE(w.scene()->itemList()->slots()[static_cast<std::size_t>(egg)].isFilled);
    EXPECT_EQ(w.filledSlots(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryOrder, Sea2Sushi,
    ::testing::Values(
        SushiCase{"OTE", {1, 2, 1}, {{"onigiri1"}, {"sushiMagro", "onigiri3"}, {"sushiMagro", "sushiTamago"}}},
        SushiCase{"OET", {1, 2, 1}, {{"onigiri1"}, {"sushiTamago", "onigiri2"}, {"sushiTamago", "sushiMagro"}}},
        SushiCase{"TOE", {1, 1, 1}, {{"netaFish"}, {"sushiMagro"}, {"sushiMagro", "sushiTamago"}}},
        SushiCase{"EOT", {1, 1, 1}, {{"netaEgg"}, {"sushiTamago"}, {"sushiTamago", "sushiMagro"}}},
        SushiCase{"TEO", {1, 1, 2}, {{"netaFish"}, {"netaFish", "netaEgg"}, {"sushiMagro", "sushiTamago"}}},
        SushiCase{"ETO", {1, 1, 2}, {{"netaEgg"}, {"netaEgg", "netaFish"}, {"sushiMagro", "sushiTamago"}}}),
    [](const auto& info) { return std::string(info.param.order); });

// Five things in the bar: the noodles stay on the beach and their area keeps waiting.
TEST(Sea2Play, AFullBarTakesNothingFromTheBeach) {
    World w;
    w.play();
    w.advanceTo(1000);
    w.onlyOnScreen(
        {"バーベキュー_グループ", "カニ_グループ", "お弁当_グループ", "釣りおじさん_グループ", "焼きそば_グループ"});
    ASSERT_TRUE(w.tapOn(w.object("肉")));
    EXPECT_EQ(w.closeItemPopups(), 1);
    ASSERT_TRUE(w.tapOn(w.object("コーン")));
    EXPECT_EQ(w.closeItemPopups(), 1);
    for (const char* area : {"kani", "obento", "ojisan"}) {
        ASSERT_TRUE(w.tapArea(area)) << area;
        EXPECT_EQ(w.closeItemPopups(), 1) << area;
    }
    ASSERT_EQ(w.filledSlots(), 5);
    ASSERT_TRUE(w.tapArea("yakisoba"));
    EXPECT_EQ(w.closeItemPopups(), 0);
    EXPECT_TRUE(w.sees("ui/stage/full_item.png"));
    EXPECT_TRUE(w.sees("yakisoba/yakisoba.png"));
    EXPECT_TRUE(w.layer().tapArea("yakisoba"));
    // With the rod given, a slot is free again and the noodles come.
    ASSERT_TRUE(w.dragItemOnto("turizao", "kanojoDropArea"));
    ASSERT_TRUE(w.tapArea("yakisoba"));
    EXPECT_EQ(w.closeItemPopups(), 1);
    EXPECT_GE(w.slotOf("yakisoba"), 0);
    EXPECT_FALSE(w.sees("yakisoba/yakisoba.png"));
}

TEST(Sea2Play, TheRodGoesOnlyToTheHeroineAndTheFishBitesOnlyWithIt) {
    World w;
    w.play();
    w.advanceTo(8100); // the fish at its place
    ASSERT_TRUE(w.tapOn(w.object("魚")));
    ASSERT_TRUE(w.tapOn(w.object("ふぐ")));
    EXPECT_EQ(w.closeItemPopups(), 0);
    EXPECT_FALSE(w.layer().ending());
    EXPECT_FALSE(w.layer().heroine().hasFish);
    w.onlyOnScreen({"釣りおじさん_グループ"});
    ASSERT_TRUE(w.tapArea("ojisan"));
    ASSERT_EQ(w.closeItemPopups(), 1);
    EXPECT_TRUE(w.sees("ojisan/ojisan.png"));
    ASSERT_TRUE(w.dragItem("turizao", {600, 300}));
    EXPECT_EQ(w.slotOf("turizao"), 0);
    EXPECT_FALSE(w.layer().heroine().hasTurizao);
    ASSERT_TRUE(w.dragItemOnto("turizao", "kanojoDropArea"));
    EXPECT_TRUE(w.layer().heroine().hasTurizao);
    EXPECT_EQ(w.slotOf("turizao"), -1);
    w.host->advance(300);
    EXPECT_TRUE(w.sees("kanojo/run_turi_1a.png") || w.sees("kanojo/run_turi_1b.png"));

    // The catch, on the fish's next visit: taps blocked for three seconds, then its popup.
    auto fish = w.object("魚");
    ASSERT_TRUE(w.host->advanceUntil([&] { return fish->x > -5; }, 20000));
    ASSERT_TRUE(w.tapOn(fish));
    EXPECT_TRUE(w.layer().heroine().hasFish);
    w.host->advance(kFrame); // the catch's first step, on the next frame
    EXPECT_FALSE(w.sees("fish/normal_1_a.png") || w.sees("fish/normal_1_b.png"));
    EXPECT_TRUE(w.scene()->tapFilter()->isBlocking());
    EXPECT_TRUE(w.sees("kanojo/fishing_1.png"));
    w.host->advance(1000 + kFrame);
    EXPECT_TRUE(w.sees("kanojo/fishing_2.png"));
    w.host->advance(2000 - 4 * kFrame);
    EXPECT_FALSE(w.sees("ui/stage/item_popup/close.png"));
    w.host->advance(3 * kFrame);
    EXPECT_FALSE(w.scene()->tapFilter()->isBlocking());
    EXPECT_EQ(w.closeItemPopups(), 1);
    EXPECT_EQ(w.slotOf("fish"), 0);
}

} // namespace
