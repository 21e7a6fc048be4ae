// The beach's endings reach the result overlay once each, with the result alone and nothing
// unlocked, at the times their steps take.
#include "sea2_world.h"

#include "game/models/ending.h"
#include "game/models/ending_model.h"
#include "game/models/progress.h"
#include "game/models/stage_model.h"
#include "game/stages/sea2/timings.h"

#include <gtest/gtest.h>

namespace {

using sea2_test::kFrame;
using sea2_test::World;

bool anyUnlocked(World& w) {
    for (auto* s : w.app().progress().stages().getList())
        for (const auto& [n, e] : s->endings)
            if (e->isUnlocked()) return true;
    return false;
}

int playCount(World& w) {
    const auto& v = w.composer().getVariable("playCount");
    return v.is_number_integer() ? v.get<int>() : 0;
}

TEST(Sea2Children, TheCheckWithoutTheFishBringsTheChildrenAndTheMissTenSecondsLater) {
    World w;
    w.play();
    w.advanceTo(24000 - 2 * kFrame);
    EXPECT_FALSE(w.layer().ending());
    w.advanceTo(24000 + kFrame);
    ASSERT_EQ(w.layer().ending(), "子どもたち登場");
    EXPECT_TRUE(w.sees("kodomo_suna_asobi/nomal_suna_oshiro.png"));
    w.advanceTo(24000 + 2800 + 2 * kFrame);
    EXPECT_TRUE(w.sees("kanojo/1_bikkuri.png"));
    EXPECT_TRUE(w.sees("kodomo_suna_asobi/1_oshiro_kowareta.png"));
    EXPECT_EQ(w.object("子どもたち")->x, 0);
    // Taps reach the stage until the crash.
    w.advanceTo(24000 + 5500 - 2 * kFrame);
    EXPECT_FALSE(w.scene()->tapFilter()->isBlocking());
    w.advanceTo(24000 + 5500 + kFrame);
    EXPECT_TRUE(w.scene()->tapFilter()->isBlocking());
    w.advanceTo(34000 - 2 * kFrame);
    EXPECT_EQ(w.overlay(), "");
    w.advanceTo(34000 + kFrame);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "miss"}}));
    EXPECT_TRUE(w.sees("ui/result/misstext.png"));
    w.host->advance(20000);
    EXPECT_EQ(playCount(w), 1);
    EXPECT_FALSE(anyUnlocked(w));
}

TEST(Sea2Children, TheResultOverlaysRetryStartsTheBeachAgain) {
    World w;
    w.play();
    w.advanceTo(34000 + 500);
    ASSERT_EQ(w.overlay(), World::kResult);
    const int before = w.showDids;
    w.host->advance(400); // the overlay's first taps are ignored
    ASSERT_TRUE(w.tapImage("ui/result/bad_retry.png"));
    ASSERT_TRUE(w.host->advanceUntil([&] { return w.showDids > before; }, 3000));
    EXPECT_EQ(w.overlay(), "");
    EXPECT_FALSE(w.layer().ending());
    w.advanceTo(3000 + 1000);
    EXPECT_LT(w.object("モブ1")->x, game::sea2::kEnterX);
}

} // namespace
