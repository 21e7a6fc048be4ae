// The prologue of sea1: about 11.4 s, its 800 ms fade included, then the chase, once, whether it
// plays to its end or is skipped at any moment; nothing of it comes back after a skip.
#include "sea1_world.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/scenes/stage_visit.h"

#include <gtest/gtest.h>

namespace {

using sea1_test::kFrame;
using sea1_test::World;

constexpr double kProloguePlays = 10600, kFade = 800;

// The prologue's own timers that an end or a skip must leave stopped.
const char* const kPrologueTimers[] = {"彼女ががテクテク歩く", "彼氏がテクテク歩く", "手を振る", "ハート",
                                       "彼女が走る0", "彼氏が走る0", "彼氏が走り出すまで"};

bool anyPrologueTimerPending(World& w) {
    auto& timers = w.host->engine().timers();
    for (auto key : kPrologueTimers)
        if (auto h = w.scene()->visit()->timer(key); h && timers.isPending(*h)) return true;
    return false;
}

TEST(Sea1Prologue, PlaysAboutElevenSecondsThenTheChaseStarts) {
    World w;
    w.play();
    ASSERT_NE(w.scene()->prologue(), nullptr);
    EXPECT_TRUE(w.skipShown());  // visible on the first play too
    EXPECT_FALSE(w.scene()->itemList()->group()->isVisible);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/8sea.mp3");
    w.advance(kProloguePlays + kFade - 2 * kFrame);
    EXPECT_NE(w.scene()->prologue(), nullptr);
    EXPECT_EQ(w.layer().shows(), 0);
    w.advance(3 * kFrame);
    EXPECT_EQ(w.scene()->prologue(), nullptr);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_TRUE(w.layer().layer()->isVisible);
    EXPECT_TRUE(w.scene()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.skipShown());
    EXPECT_TRUE(w.sees("ui/tutorial/popup1.png"));
}

struct SkipCase {
    double at;
    bool skippable;  // false once the natural end's fade has begun
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << "at " << c.at; }

class Sea1PrologueSkip : public ::testing::TestWithParam<SkipCase> {};

TEST_P(Sea1PrologueSkip, ReachesTheChaseOnceAndNothingOfThePrologueComesBack) {
    const auto& c = GetParam();
    World w;
    w.stage().tutorial.clear("survey");
    w.play();
    w.advance(c.at);
    EXPECT_EQ(w.tapSkip(), c.skippable);
    w.advance(c.skippable ? kFade + 50 : kProloguePlays + kFade - c.at + 50);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_EQ(w.scene()->prologue(), nullptr);
    // Pauses and resumes bring nothing of it back; the sea's waves go on.
    w.scene()->pauseAnimation();
    w.scene()->resumeAnimation();
    w.advance(15000);
    EXPECT_EQ(w.layer().shows(), 1);
    EXPECT_FALSE(anyPrologueTimerPending(w));
    auto wave = w.scene()->visit()->timer("波の音");
    ASSERT_TRUE(wave);
    EXPECT_TRUE(w.host->engine().timers().isPending(*wave));
}

INSTANTIATE_TEST_SUITE_P(Sea1, Sea1PrologueSkip,
                         ::testing::Values(SkipCase{World::kSettle, true}, SkipCase{3100, true}, SkipCase{7000, true},
                                           SkipCase{10500, true}, SkipCase{10700, false}),
                         [](const auto& info) { return "At" + std::to_string(static_cast<int>(info.param.at)); });

TEST(Sea1Prologue, TheMenuHoldsThePrologueToo) {
    World w;
    w.play();
    w.advance(2000);
    ASSERT_TRUE(w.tapImage("ui/stage/menu.png"));
    w.advance(20000);
    EXPECT_NE(w.scene()->prologue(), nullptr);
    ASSERT_TRUE(w.tapImage("ui/menu/close.png"));
    w.advance(kProloguePlays + kFade - 2000 + 500);
    EXPECT_EQ(w.scene()->prologue(), nullptr);
    EXPECT_EQ(w.layer().shows(), 1);
}

} // namespace
