// The aquarium's five endings from play: each trigger, the result overlay opening when its
// animation ends (ending 3 by its own last step, with "failure"), its parameters, the model told
// after the overlay opened; a skip of a seen ending (ending 3 then sends "miss"); ending 4's
// delayed end after a skip; the whirlpool at the cover's black; the replays.
#include "aquarium_world.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/ending.h"

#include <gtest/gtest.h>

namespace {

using aquarium_test::kFrame;
using aquarium_test::World;
namespace key = aquarium_test::key;
namespace skel = aquarium_test::skel;
namespace timer = aquarium_test::timer;

bool cleared(World& w) { return w.stage().stageData.value("cleared", false); }
bool told(World& w, int n) { return n == 1 ? cleared(w) : w.stage().isUnlockedEnding(n); }
std::string bgm(World& w) { return w.host->app().sound.bgmFile(); }

// The result opens after `after` ms, not before, and only then is the model told.
void expectResultAfter(World& w, int n, double after, const std::string& result) {
    w.advance(after - 3 * kFrame);
    EXPECT_EQ(w.overlay(), "") << "too early";
    EXPECT_FALSE(told(w, n));
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay() == World::kResult; }, 8 * kFrame));
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", result}, {"ending", n}}));
    EXPECT_EQ(w.overlayAtUnlock(), std::vector<std::string>{World::kResult});
    EXPECT_TRUE(told(w, n));
}

void expectEndingBegun(World& w, int n) {
    ASSERT_TRUE(w.ended(n));
    EXPECT_FALSE(w.aquarium()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.aquarium()->menuList()->group()->isVisible);
    EXPECT_FALSE(w.skipShown());  // never seen: no skip button, taps blocked all the same
    EXPECT_TRUE(w.aquarium()->skipBtn()->filter().isBlocking());
}

// --- Ending 2.

TEST(AquariumLadder, WithoutTheSuitTheLadderDivesIntoEndingTwoEvenBeforeTheCurtain) {
    World w;
    w.start();
    w.tapOn(w.layer().object(key::hashigo));
    expectEndingBegun(w, 2);
    EXPECT_FALSE(w.layer().object(key::walkKanojo)->isVisible);
    EXPECT_FALSE(w.layer().skelo(skel::staffHaveKey)->isAnimationStarted());
    EXPECT_FALSE(w.aquarium()->visit()->timer(timer::kanojoParapara).has_value());
    EXPECT_TRUE(w.layer().skelo(skel::oboreruEnd)->isAnimationStarted());
    w.advance(3000 + 2 * kFrame);  // past "oboreru"
    EXPECT_EQ(bgm(w), "audio/bgm/16sippai.mp3");
    EXPECT_DOUBLE_EQ(w.scrollX(), -250);  // "tobikomi_start"
    expectResultAfter(w, 2, aquarium_test::kOboreruLength - 3000 - 2 * kFrame, "miss");
    EXPECT_FALSE(cleared(w));
}

TEST(AquariumLadder, ASeenEndingsSkipOpensTheResultAtOnceAndTellsNothingAgain) {
    World w;
    w.stage().endings.at(2)->setUnlockedForDebug(true);
    w.start();
    w.tapOn(w.layer().object(key::hashigo));
    w.advance(1000);
    ASSERT_TRUE(w.skipShown());
    ASSERT_TRUE(w.tapSkip());
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay() == World::kResult; }, 1000));
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "miss"}, {"ending", 2}}));
    EXPECT_TRUE(w.unlocks().empty());
    EXPECT_EQ(w.layer().skelo(skel::oboreruEnd), nullptr);  // stopped and dropped
    const auto water = w.aquarium()->visit()->timer(timer::chapuchapu);
    EXPECT_TRUE(!water || !w.host->engine().timers().isPending(*water));  // the exit cancels every timer
    w.advance(aquarium_test::kOboreruLength);
    EXPECT_TRUE(w.unlocks().empty());
}

} // namespace
