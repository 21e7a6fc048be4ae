// The one road to the clear as a player walks it on the moving beach: the egg and the rod, the
// fish caught on its first visit, the meat; the banana boat, the rice ball and the tuna on the
// way, the dolphin fed and ridden; the shark's three dishes; the boyfriend back.
#include "sea2_world.h"

#include <gtest/gtest.h>

namespace {

using sea2_test::kFrame;
using sea2_test::World;

// Waits until the area's (or picture's) centre has come on the screen from the right.
bool comesTo(World& w, const std::function<eng::Ref<eng::DisplayObject>()>& what, double x, double ms = 20000) {
    return w.host->advanceUntil(
        [&] {
            auto o = what();
            return o && test::StageGame::centreOf(o).x <= x;
        },
        ms);
}

TEST(Sea2Road, TheWholeRoadEndsInTheClear) {
    World w;
    w.play();
    auto area = [&](const char* key) {
        return [&w, key] { return eng::Ref<eng::DisplayObject>(w.layer().tapArea(key)); };
    };
    ASSERT_TRUE(comesTo(w, area("obento"), 540));
    ASSERT_TRUE(w.tapArea("obento"));
    ASSERT_EQ(w.closeItemPopups(), 1);
    ASSERT_TRUE(comesTo(w, area("ojisan"), 540));
    ASSERT_TRUE(w.tapArea("ojisan"));
    ASSERT_EQ(w.closeItemPopups(), 1);
    ASSERT_TRUE(w.dragItemOnto("turizao", "kanojoDropArea"));
    auto fish = w.object("魚");
    ASSERT_TRUE(w.host->advanceUntil([&] { return fish->x > -5; }, 5000));
    ASSERT_TRUE(w.tapOn(fish));
    w.host->advance(3000);
    ASSERT_EQ(w.closeItemPopups(), 1);
    ASSERT_TRUE(comesTo(
        w, [&] { return w.object("肉"); }, 540));
    ASSERT_TRUE(w.tapOn(w.object("肉")));
    ASSERT_EQ(w.closeItemPopups(), 1);

    // The boat comes at the check; the heroine boards it close by.
    auto near = w.layer().groups().picture("バナナボート", "banana_boat_1");
    ASSERT_TRUE(w.host->advanceUntil([&] { return near->isVisible && w.object("バナナボート")->x > -150; }, 20000));
    ASSERT_TRUE(w.tapOn(near));
    EXPECT_TRUE(w.sees("kanojo/kanojo_bananaboat_1.png"));
    ASSERT_TRUE(comesTo(w, area("onigiri"), 540));
    ASSERT_TRUE(w.tapArea("onigiri"));
    ASSERT_EQ(w.closeItemPopups(), 1);
    EXPECT_GE(w.slotOf("sushiTamago"), 0);
    ASSERT_TRUE(w.host->advanceUntil([&] { return w.layer().dolphin().ready; }, 10000));
    ASSERT_TRUE(w.dragItemOnto("fish", "fishDropArea"));
    ASSERT_TRUE(w.host->advanceUntil([&] { return !w.scene()->tapFilter()->isBlocking(); }, 3000));
    ASSERT_TRUE(comesTo(w, area("coolerbox"), 540));
    ASSERT_TRUE(w.tapArea("coolerbox"));
    ASSERT_EQ(w.closeItemPopups(), 1);
    ASSERT_TRUE(w.tapOn(w.layer().groups().picture("イルカ", "fish_get_2b")) ||
                w.tapOn(w.layer().groups().picture("イルカ", "fish_get_2a")));
    EXPECT_TRUE(w.sees("kanojo/kanojo_dolphin_1a.png") || w.sees("kanojo/kanojo_dolphin_1b.png"));

    // The shark's three orders.
    ASSERT_TRUE(w.host->advanceUntil([&] { return w.layer().shark().ready; }, 5000));
    for (const char* dish : {"meat", "sushiMagro", "sushiTamago"}) {
        w.host->advance(1000);
        ASSERT_TRUE(w.dragItemOnto(dish, "sharkDropArea")) << dish;
        w.host->advance(1500);
    }
    EXPECT_TRUE(w.layer().comeback());
    w.host->advance(2000);
    ASSERT_TRUE(w.tapOn(w.object("彼氏の行動")));
    ASSERT_EQ(w.layer().ending(), "イルカエンド");
    w.host->advance(5000);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "clear"}}));
}

} // namespace
