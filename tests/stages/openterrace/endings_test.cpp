// The terrace's stairs ending played from the start: it opens the result overlay at its time
// with its result and ending, and only then tells the model, once; a first-time ending cannot
// be skipped; a seen one skips at once (the meal dropped with it) and tells the model nothing
// new; a replay opens no result and unlocks nothing.
#include "terrace_world.h"

#include "game/app.h"
#include "game/stages/openterrace/terrace_art.h"

#include <gtest/gtest.h>

namespace {

using namespace game::openterrace;
using terrace_test::kFrame;
using terrace_test::kSpringEnding;
using terrace_test::kStairsEnding;
using terrace_test::World;

const eng::SceneParams kMissTwo{{"result", "miss"}, {"ending", 2}};

// The result has to open within six frames of kStairsEnding on either side: the first wait stops
// six frames early with no overlay, and the second allows twelve frames.
TEST(StairsEnding, OpensItsResultAtItsTimeThenTellsTheModelOnce) {
    World w;
    w.playTerrace();
    ASSERT_TRUE(w.tapArea("kaidanTapArea"));
    EXPECT_EQ(w.terraceScene()->ending(), 2);
    EXPECT_FALSE(w.skipShown());  // seen for the first time: no skip
    EXPECT_FALSE(w.terraceScene()->itemList()->group()->isVisible);
    EXPECT_TRUE(w.shows(key::kanojo, "kaidan_1"));
    // A second tap on the stairs while the ending runs must neither restart it nor delay it; the
    // time window and the single unlock below would show either.
    w.tapArea("kaidanTapArea");
    w.advance(kStairsEnding - 6 * kFrame);
    EXPECT_TRUE(w.shows(key::staff, "sinnpai_staff"));
    EXPECT_TRUE(w.shows(key::couple, "sinnpai_couple"));
    EXPECT_EQ(w.overlay(), "") << "too early";
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay() == World::kResult; }, 12 * kFrame));
    EXPECT_EQ(w.resultParams(), kMissTwo);
    ASSERT_EQ(w.unlocks().size(), 1u);
    EXPECT_EQ(w.unlocks()[0].ending, 2);
    // The overlay noted at the moment of the unlock is already the result, which proves the order:
    // the result opens first, then the model is told.
    EXPECT_EQ(w.unlocks()[0].overlay, World::kResult);
    EXPECT_FALSE(w.stage().isCleared());
    for (int e = 1; e <= 4; ++e) EXPECT_EQ(w.stage().isUnlockedEnding(e), e == 2) << e;
    // A long wait after the result, to catch a late step of the ending that would tell the model a
    // second time.
    w.advance(20000);
    EXPECT_EQ(w.unlocks().size(), 1u);
}

TEST(StairsEnding, TheStairsTakeNoTapDuringThePrologue) {
    World w;
    // play() goes through the prologue, where the other tests here start with retry(). The same
    // tap is ignored 2500 ms after the settling time and accepted 3000 ms later.
    w.play();
    w.advance(World::kSettle + 2500);
    w.tapArea("kaidanTapArea");
    EXPECT_EQ(w.terraceScene()->ending(), std::nullopt);
    w.advance(3000);
    w.tapArea("kaidanTapArea");
    EXPECT_EQ(w.terraceScene()->ending(), 2);
}

TEST(StairsEnding, ASeenEndingSkipsToTheSameResultAndDropsTheMeal) {
    World w;
    // Unlocked before the retry, and counted before the ending plays, so any growth of the count
    // comes from the skipped ending.
    w.stage().unlockEnding(2);
    const auto before = w.unlocks().size();
    w.retry();
    w.advance(World::kSettle);
    w.tapArea("kaidanTapArea");
    w.advance(1000);
    ASSERT_TRUE(w.skipShown());
    ASSERT_TRUE(w.tapSkip());
    w.advance(2 * kFrame);
    EXPECT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), kMissTwo);
    // The meal runs on its own timers. A timer that outlived the skip would go on changing the
    // terrace behind the open result.
    EXPECT_EQ(w.layer().meal().timers().size(), 0u);
    w.advance(20000);
    EXPECT_EQ(w.unlocks().size(), before);
    EXPECT_EQ(w.resultParams(), kMissTwo);
}

TEST(StairsEnding, AReplayPlaysOverTheCollectionAndUnlocksNothing) {
    World w;
    w.replay(2);
    EXPECT_EQ(w.terraceScene()->ending(), 2);
    w.advance(2 * kFrame);
    EXPECT_TRUE(w.shows(key::kanojo, "kaidan_1"));
    EXPECT_FALSE(w.layer().meal().started());  // no meal in a replay
    // The collection is tested for null before its counter is read, because the condition is
    // evaluated over and over while the replay runs. The 3000 ms are slack over the ending's
    // length.
    ASSERT_TRUE(w.advanceUntil([&] { return w.collection() && w.collection()->resumes == 1; }, kStairsEnding + 3000));
    // Null parameters mean that no result was opened. Nothing was unlocked beforehand, so the list
    // of unlocks can be compared with empty directly.
    EXPECT_EQ(w.resultParams(), nullptr);
    EXPECT_TRUE(w.unlocks().empty());
}

TEST(StairsEnding, ARetryAfterTheEndingPlaysItAgain) {
    World w;
    w.retry();
    w.advance(World::kSettle);
    w.tapArea("kaidanTapArea");
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay() == World::kResult; }, kStairsEnding + 1000));
    w.retry();
    w.advance(World::kSettle);
    // The retry must clear the scene's ending; the tap that follows could not start the stairs
    // again if the old one were still set. The unlock, on the other hand, outlives the retry, so
    // the skip button shows this time.
    EXPECT_EQ(w.terraceScene()->ending(), std::nullopt);
    w.tapArea("kaidanTapArea");
    EXPECT_EQ(w.terraceScene()->ending(), 2);
    w.advance(1000);
    EXPECT_TRUE(w.skipShown());  // seen now
}

const eng::SceneParams kMissThree{{"result", "miss"}, {"ending", 3}};

TEST(SpringEnding, OpensItsResultAtItsTimeThenTellsTheModelOnce) {
    World w;
    w.retry();
    w.advance(World::kSettle);
    w.armSpring();
    // Arming is not enough: the spring takes a tap only once it listens, so this is checked before
    // the tap to keep a failed setup apart from a failed ending.
    ASSERT_TRUE(w.layer().springListens());
    ASSERT_TRUE(w.tapSeen(key::bane, "bane_1"));
    EXPECT_EQ(w.terraceScene()->ending(), 3);
    EXPECT_FALSE(w.skipShown());
    w.tapArea("kaidanTapArea");  // blocked by the skip button's filter
    w.advance(4300 + 2 * kFrame);
    EXPECT_TRUE(w.hidden(key::kanojo));  // her bump plays in her place
    w.advance(8800 - 4300);
    // Either star picture is accepted, since the test does not fix which of the two shows at this
    // moment.
    EXPECT_TRUE(w.shows(key::kanojo, "hosi_1") || w.shows(key::kanojo, "hosi_2"));
    // The waits since the tap add up to 4300 + 4500 + (kSpringEnding - 8800) ms, plus two frames
    // and minus eight: six frames before the end. The fourteen frames allowed next reach eight
    // frames past it.
    w.advance(kSpringEnding - 8800 - 8 * kFrame);
    EXPECT_EQ(w.overlay(), "") << "too early";
    ASSERT_TRUE(w.advanceUntil([&] { return w.overlay() == World::kResult; }, 14 * kFrame));
    EXPECT_EQ(w.resultParams(), kMissThree);
    ASSERT_EQ(w.unlocks().size(), 1u);
    EXPECT_EQ(w.unlocks()[0].ending, 3);
    EXPECT_EQ(w.unlocks()[0].overlay, World::kResult);
    for (int e = 1; e <= 4; ++e) EXPECT_EQ(w.stage().isUnlockedEnding(e), e == 3) << e;
}

TEST(SpringEnding, ASeenEndingSkipsToTheSameResult) {
    World w;
    w.stage().unlockEnding(3);
    const auto before = w.unlocks().size();
    w.retry();
    w.advance(World::kSettle);
    w.armSpring();
    ASSERT_TRUE(w.tapSeen(key::bane, "bane_1"));
    w.advance(500);
    ASSERT_TRUE(w.tapSkip());
    w.advance(2 * kFrame);
    EXPECT_EQ(w.resultParams(), kMissThree);
    // Time for whatever the skipped ending had left to run; none of it may tell the model again.
    w.advance(15000);
    EXPECT_EQ(w.unlocks().size(), before);
}

// The replay sets the spring up and takes it 18 s in, the dog's meal running meanwhile.
TEST(SpringEnding, AReplayTakesTheSpringEighteenSecondsInAndUnlocksNothing) {
    World w;
    w.replay(3);
    w.advance(2 * kFrame);
    EXPECT_TRUE(w.hidden(key::kanojo));
    EXPECT_TRUE(w.shows(key::bane, "bane_1"));
    // With the two frames already spent this stops two frames before 18000 ms, while the dog is
    // still eating. The four frames after it land two frames past, when the heroine must have
    // reacted, so the moment is held to two frames either side.
    w.advance(18000 - 4 * kFrame);
    EXPECT_TRUE(w.shows(key::buruzou, "taberu_2") || w.shows(key::buruzou, "taberu_3"));
    w.advance(4 * kFrame);
    EXPECT_TRUE(w.shows(key::kanojo, "kiduku"));
    // This limit starts when the spring is taken, not at the start of the replay, so the 18 s
    // before it are not part of it.
    ASSERT_TRUE(w.advanceUntil([&] { return w.collection() && w.collection()->resumes == 1; }, kSpringEnding + 3000));
    EXPECT_EQ(w.resultParams(), nullptr);
    EXPECT_TRUE(w.unlocks().empty());
}

} // namespace
