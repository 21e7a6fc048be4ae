// The menus: taken into the item bar with a tap, dropped on the chef's area. The drop rule as a
// table of cases (menu kind, a dish already ordered, on or off the chef's area); the chef who
// reveals the poison menu; the dog's meal that arms the spring at 12000 ms.
#include "terrace_world.h"

#include "game/app.h"
#include "game/stages/openterrace/terrace_art.h"
#include "game/stages/openterrace/terrace_menus.h"
#include "game/stages/openterrace/terrace_steps.h"

#include <gtest/gtest.h>

namespace {

using namespace game::openterrace;
using terrace_test::kFrame;
using terrace_test::World;

struct DropCase {
    const char* name;
    const char* item;
    // Preset state, written straight into the menus' isDish flag so that a case need not play a
    // whole order first.
    bool dishOrdered;
    bool onChef;
    DropAnswer answer;
};

class DropRule : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropRule, AnswersByMenuDishAndPlace) {
    const auto c = GetParam();
    World w;
    w.retry();
    w.advance(World::kSettle);
    auto& menus = w.layer().menus();
    menus.isDish = c.dishOrdered;
    auto item = menus.item(c.item);
    const auto chef = World::centreOf(w.layer().picture(key::chef, "normal"));
    // Off the chef means 400 to the right of his centre at the same height, so x alone decides
    // between the two places.
    item->x = c.onChef ? chef.x : chef.x + 400;
    item->y = chef.y;
    item->isVisible = true;  // as it shows while dragged
    // The rule is called directly, without a drag, which is why the item had to be placed and made
    // visible by hand above.
    EXPECT_EQ(menus.drop(c.item), c.answer);
    w.advance(1500);
    // Taken has two outcomes: the red and poison menus make the chef take an order, the dog's menu
    // makes him cook for the dog. Each case checks both pictures, so the wrong reaction fails as
    // well as a missing one.
    const bool ordered = c.answer == DropAnswer::Taken && std::string(c.item) != "dogMenu";
    const bool cooksForDog = c.answer == DropAnswer::Taken && std::string(c.item) == "dogMenu";
    EXPECT_EQ(w.shows(key::chef, "order_1"), ordered);
    EXPECT_EQ(w.shows(key::chef, "dogmenu_tukuru1") || w.shows(key::chef, "dogmenu_tukuru2"), cooksForDog);
    // Only an accepted menu is used up. A refused one and one dropped outside both stay visible.
    EXPECT_EQ(item->isVisible, c.answer != DropAnswer::Taken);
    if (c.answer == DropAnswer::Refused) {
        EXPECT_DOUBLE_EQ(w.offset().x, kDishViewX);
    }
}

// The last case fixes the order of the rule: with a dish already ordered and the menu dropped
// elsewhere the answer is Outside, not Refused, so the place counts before the dish. The dog's
// menu is taken even after a dish.
INSTANTIATE_TEST_SUITE_P(
    Terrace, DropRule,
    ::testing::Values(DropCase{"redOnChef", "menu", false, true, DropAnswer::Taken},
                      DropCase{"poisonOnChef", "dokuMenu", false, true, DropAnswer::Taken},
                      DropCase{"dogOnChef", "dogMenu", false, true, DropAnswer::Taken},
                      DropCase{"redAfterADish", "menu", true, true, DropAnswer::Refused},
                      DropCase{"poisonAfterADish", "dokuMenu", true, true, DropAnswer::Refused},
                      DropCase{"dogAfterADish", "dogMenu", true, true, DropAnswer::Taken},
                      DropCase{"redElsewhere", "menu", false, false, DropAnswer::Outside},
                      DropCase{"dogElsewhere", "dogMenu", false, false, DropAnswer::Outside},
                      DropCase{"poisonElsewhereAfterADish", "dokuMenu", true, false, DropAnswer::Outside}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Menus, TheChefRevealsThePoisonMenuAtEachTapUntilItIsTaken) {
    World w;
    w.retry();
    w.advance(World::kSettle);
    // A failed attempt must leave the item bar as it was: the poison menu still gets slot 0 below,
    // and the dog's menu slot 1, in the order they were taken.
    EXPECT_FALSE(w.takeMenu(key::dokuMenu, "menu_aokinoko"));  // not revealed yet
    ASSERT_TRUE(w.tapSeen(key::chef, "normal"));
    EXPECT_TRUE(w.shows(key::chef, "bousi_toru"));
    EXPECT_TRUE(w.shows(key::dokuMenu, "menu_aokinoko"));
    ASSERT_TRUE(w.takeMenu(key::dokuMenu, "menu_aokinoko"));
    EXPECT_TRUE(w.layer().menus().isGotten);
    EXPECT_EQ(w.slotOf("dokuMenu"), 0);
    EXPECT_TRUE(w.takeMenu(key::dogMenu, "menu_dog"));
    EXPECT_EQ(w.slotOf("dogMenu"), 1);
}

TEST(Menus, ARedOrderServesTheDishSixSecondsAfterTheDrop) {
    World w;
    w.retry();
    w.advance(35000 + 2 * kFrame);
    ASSERT_TRUE(w.takeMenu(key::redMenu, "menu"));
    ASSERT_TRUE(w.giveChef("menu"));
    // Stops 300 ms and four frames short of the six seconds, which leaves room for the time the
    // drop itself may take. The next wait ends four frames past them, when the dish must be there.
    w.advance(6000 - 4 * kFrame - 300);
    EXPECT_TRUE(w.hidden(key::redDish));
    w.advance(300 + 8 * kFrame);
    EXPECT_TRUE(w.shows(key::redDish, "kinoko_ryouri"));
    EXPECT_TRUE(w.layer().menus().isDish);
    EXPECT_TRUE(w.hidden(key::dogMenu));  // the dog's meal is gone for this visit
}

TEST(DogMeal, ArmsTheSpringAtTwelveSecondsAndFreesTapsAtFifteenAndAHalf) {
    World w;
    w.retry();
    w.advance(World::kSettle);
    ASSERT_TRUE(w.takeMenu(key::dogMenu, "menu_dog"));
    ASSERT_TRUE(w.giveChef("dogMenu"));
    // The waits lead up to 12000 ms in steps: 300 ms and two frames before it the spring is not
    // armed, and four frames after it, once the blocked tap has been tried, it is.
    w.advance(12000 - 300 - 2 * kFrame);
    EXPECT_FALSE(w.layer().springArmed());
    EXPECT_TRUE(w.terraceScene()->tapFilter()->isBlocking());
    w.advance(300);
    w.tapSeen(key::hako, "hako");  // taps are still blocked
    w.advance(6 * kFrame);
    EXPECT_TRUE(w.layer().springArmed());
    // Armed and listening are separate states: the dog's meal arms the spring, but it listens only
    // after the box has been moved away, which the blocked tap could not do.
    EXPECT_FALSE(w.layer().springListens());  // the box has not moved
    // From just past 12000 this reaches just past 15500 ms, where the filter lets taps through and
    // the same tap on the box works.
    w.advance(3500);
    EXPECT_FALSE(w.terraceScene()->tapFilter()->isBlocking());
    EXPECT_TRUE(w.shows(key::buruzou, "taberu_1"));
    ASSERT_TRUE(w.tapSeen(key::hako, "hako"));
    w.advance(600);
    EXPECT_TRUE(w.layer().springListens());
}

} // namespace
