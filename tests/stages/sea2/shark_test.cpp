// The shark's orders: meat, a tuna sushi, an egg sushi, each within three ticks of its anger
// clock (2, 4 and 6 s); a wrong dish angers it at the end of its bounce; the last right dish
// stops the clock at once, so no tick can anger a shark that is leaving.
#include "sea2_world.h"

#include <gtest/gtest.h>

namespace {

using sea2_test::kFrame;
using sea2_test::World;

constexpr double kTick = 2000, kBounce = 600, kShake = 300, kSharkEndAt = 3900;

// Meat, corn and both sushi in the bar, then the shark up and ordering; returns when it is ready.
bool dishesAndShark(World& w) {
    w.play();
    w.advanceTo(1000);
    w.onlyOnScreen({"バーベキュー_グループ", "クーラーボックス_グループ", "お弁当_グループ", "おにぎり_グループ"});
    if (!w.tapOn(w.object("肉")) || w.closeItemPopups() != 1) return false;
    if (!w.tapOn(w.object("コーン")) || w.closeItemPopups() != 1) return false;
    for (const char* area : {"coolerbox", "obento", "onigiri"})
        if (!w.tapArea(area) || w.closeItemPopups() < 1) return false;
    w.layer().showAnim.at("サメが登場")({});
    return w.host->advanceUntil([&] { return w.layer().shark().ready; }, 1000);
}

bool feed(World& w, const char* dish) { return w.dragItemOnto(dish, "sharkDropArea"); }

TEST(Sea2Shark, AnUnmetOrderAngersAtTwoAndFourSecondsAndEndsTheStageAtSix) {
    World w;
    ASSERT_TRUE(dishesAndShark(w));
    const double t0 = w.now();
    auto at = [&](double t) { w.host->advance(t0 + t - w.now()); };
    EXPECT_EQ(w.layer().shark().order, "bbq");
    EXPECT_TRUE(w.sees("shark_hukidashi/niku_hoshii.png"));
    at(kTick - kFrame);
    EXPECT_EQ(w.layer().shark().angry, 0);
    at(kTick + kFrame);
    EXPECT_EQ(w.layer().shark().angry, 1);
    EXPECT_TRUE(w.sees("shark/normal_2a.png"));
    at(2 * kTick + kFrame);
    EXPECT_EQ(w.layer().shark().angry, 2);
    EXPECT_TRUE(w.sees("shark/normal_3a.png"));
    at(3 * kTick + kFrame);
    EXPECT_FALSE(w.layer().ending()); // the heroine shakes first
    at(3 * kTick + kShake + 2 * kFrame);
    ASSERT_EQ(w.layer().ending(), "サメが怒る");
    EXPECT_TRUE(w.layer().endingSkeleton("sharkEnd")->isAnimationStarted());
    EXPECT_TRUE(w.scene()->tapFilter()->isBlocking());
    at(3 * kTick + kShake + kSharkEndAt - 2 * kFrame);
    EXPECT_EQ(w.overlay(), "");
    at(3 * kTick + kShake + kSharkEndAt + 3 * kFrame);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "miss"}}));
}

TEST(Sea2Shark, ThreeRightDishesInTurnSendItAwayAndTheBoyfriendBackForTheClear) {
    World w;
    ASSERT_TRUE(dishesAndShark(w));
    w.host->advance(1000);
    ASSERT_TRUE(feed(w, "meat"));
    EXPECT_EQ(w.layer().shark().order, "maguro");
    EXPECT_EQ(w.layer().shark().angry, 0);
    EXPECT_TRUE(w.sees("shark/bbq_morau_1.png"));
    EXPECT_FALSE(w.sees("shark_hukidashi/niku_hoshii.png"));
    w.host->advance(kTick - 200);
    EXPECT_FALSE(w.sees("shark_hukidashi/sushi_maguro_hoshii.png"));
    w.host->advance(200 + 2 * kFrame);
    EXPECT_TRUE(w.sees("shark_hukidashi/sushi_maguro_hoshii.png"));
    EXPECT_EQ(w.layer().shark().angry, 1); // the new order's clock runs from the meat
    ASSERT_TRUE(feed(w, "sushiMagro"));
    EXPECT_EQ(w.layer().shark().order, "tamago");
    // The egg sushi just before the third tick: its bounce outlasts the tick, yet the shark leaves.
    w.host->advance(3 * kTick - 250);
    ASSERT_EQ(w.layer().shark().angry, 2);
    ASSERT_TRUE(feed(w, "sushiTamago"));
    w.host->advance(kBounce + kShake + 200);
    EXPECT_FALSE(w.layer().ending());
    EXPECT_TRUE(w.layer().comeback());
    EXPECT_EQ(w.layer().shark().angry, 2);
    w.host->advance(2000);
    EXPECT_NEAR(w.object("サメ")->x, -640, 0.01);
    EXPECT_EQ(w.filledSlots(), 1); // the corn
    // The boyfriend, back, ends the stage in the clear.
    ASSERT_TRUE(w.tapOn(w.object("彼氏の行動")));
    ASSERT_EQ(w.layer().ending(), "イルカエンド");
    EXPECT_FALSE(w.sees("kanojo/kanojo_dolphin_turizao_1a.png") || w.sees("kanojo/kanojo_dolphin_turizao_1b.png"));
    EXPECT_FALSE(w.sees("kareshi/kareshi_ski_oku/run/ski_run_1.png") ||
                 w.sees("kareshi/kareshi_ski_oku/run/ski_run_2.png"));
    w.host->advance(4900 + 2 * kFrame);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "clear"}}));
    EXPECT_TRUE(w.sees("ui/result/seikoumozi.png"));
}

struct DishCase {
    const char* name;
    const char* dish;
    bool afterLeaving;
};

class Sea2WrongDish : public ::testing::TestWithParam<DishCase> {};

TEST_P(Sea2WrongDish, AngersTheSharkAtTheEndOfItsBounce) {
    const auto& c = GetParam();
    World w;
    ASSERT_TRUE(dishesAndShark(w));
    if (c.afterLeaving) {
        for (const char* d : {"meat", "sushiMagro", "sushiTamago"}) ASSERT_TRUE(feed(w, d)) << d;
        w.host->advance(kBounce + 2 * kFrame);
        ASSERT_TRUE(w.layer().comeback());
    }
    ASSERT_TRUE(feed(w, c.dish));
    EXPECT_EQ(w.slotOf(c.dish), -1);
    w.host->advance(kBounce - 2 * kFrame);
    EXPECT_FALSE(w.layer().ending());
    w.host->advance(4 * kFrame + kShake);
    EXPECT_EQ(w.layer().ending(), "サメが怒る");
}

INSTANTIATE_TEST_SUITE_P(Dishes, Sea2WrongDish,
                         ::testing::Values(DishCase{"Corn", "corn", false}, DishCase{"TunaFirst", "sushiMagro", false},
                                           DishCase{"AnythingAfterItLeft", "corn", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Sea2Shark, ADishBeforeTheSharkComesGoesBack) {
    World w;
    w.play();
    w.advanceTo(1000);
    w.onlyOnScreen({"バーベキュー_グループ"});
    ASSERT_TRUE(w.tapOn(w.object("肉")));
    ASSERT_EQ(w.closeItemPopups(), 1);
    ASSERT_TRUE(feed(w, "meat"));
    EXPECT_EQ(w.slotOf("meat"), 0);
    EXPECT_TRUE(w.scene()->itemList()->slots()[0].isFilled);
}

} // namespace
