// The two endings of the bee stage: the sting when a bee reaches the heroine and the flower
// crown given to the boyfriend, each at the time its sequence takes, with the result opened
// before the model hears; their replays and skips.
#include "bee_world.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/tutorial.h"

#include <gtest/gtest.h>

namespace {

using bee_test::kFrame;
using bee_test::World;

constexpr double kFirstArrival = 3000;  // the first bee's flight
constexpr double kStingLength = 7000, kCrownLength = 9000, kClearAfter = 1000;

// Swats the bees until the flowers are picked (the third with the first bee from the top)
// and the crown is in the bar.
void gatherCrown(World& w) {
    ASSERT_FALSE(w.defend(1500));
    w.tapFlower(0);
    ASSERT_TRUE(w.closeItemPopup());
    w.tapFlower(1);
    ASSERT_TRUE(w.closeItemPopup());
    const auto& third = w.layer().flowers()[2];
    auto shown = [&] { return w.layer().groups().picture(third.key, third.picture)->isVisible; };
    ASSERT_TRUE(w.defend(15000, shown));
    w.advance(kFrame);
    w.tapFlower(2);
    ASSERT_TRUE(w.closeItemPopup());
}

TEST(BeeEndings, TheFirstBeeAtTheHeroineStingsHerAndTheFailureOpensAfterItsSequence) {
    World w;
    w.retry();
    w.advance(kFirstArrival - 100);
    EXPECT_FALSE(w.scene()->ending());
    w.advance(200);
    ASSERT_EQ(w.scene()->ending(), 2);
    EXPECT_FALSE(w.layer().groups().object("彼女")->isVisible);
    EXPECT_FALSE(w.layer().groups().object("彼氏")->isVisible);
    EXPECT_TRUE(w.layer().isEndingStart());
    EXPECT_EQ(w.app().sound.bgmFile(), "audio/bgm/16sippai.mp3");
    EXPECT_FALSE(w.skipShown());  // never seen: no button, yet the stage takes no tap
    EXPECT_FALSE(w.scene()->itemList()->group()->isVisible);
    EXPECT_FALSE(w.scene()->menuList()->group()->isVisible);
    w.tapFlower(0);
    EXPECT_FALSE(w.layer().flowers()[0].got);
    w.advance(kStingLength - 300);
    EXPECT_EQ(w.overlay(), "");
    w.advance(300);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "failure"}, {"ending", 2}}));
    ASSERT_EQ(w.unlocks().size(), 1u);
    EXPECT_EQ(w.unlocks()[0].ending, 2);
    EXPECT_EQ(w.overlayAtUnlock(), std::vector<std::string>{World::kResult});
    EXPECT_TRUE(w.stage().isUnlockedEnding(2));
    EXPECT_FALSE(w.stage().stageData.value("cleared", false));
}

TEST(BeeEndings, TheUnlockOfTheStingLeavesTheItemTutorialAsItWas) {
    World w;
    w.stage().tutorial.clear("item");
    w.retry();
    w.advance(kFirstArrival + kStingLength + 200);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_TRUE(w.stage().isUnlockedEnding(2));
    EXPECT_TRUE(w.stage().tutorial.isCleared("item"));
}

TEST(BeeEndings, TheCrownOnTheBoyfriendSendsTheBeesHomeAndClearsAfterItsSequenceAndASecond) {
    World w;
    w.retry();
    gatherCrown(w);
    ASSERT_TRUE(w.itemSlotHolds(2, w.layer().crown()));
    w.defend(200);
    ASSERT_TRUE(w.dragItem(2, w.boyfriendArea()));
    ASSERT_EQ(w.scene()->ending(), 1);
    EXPECT_FALSE(w.layer().crown()->isVisible);
    for (const auto& b : w.bees().bees()) EXPECT_TRUE(b->leaved || b->isKilled);
    EXPECT_FALSE(w.layer().groups().object("ぶるぞう背景")->isVisible);
    EXPECT_EQ(w.app().sound.bgmFile(), "audio/bgm/18seikou.mp3");
    // No bee reaches her now, nor does a later one come.
    w.advance(kCrownLength + kClearAfter - 200);
    EXPECT_EQ(w.overlay(), "");
    EXPECT_EQ(w.scene()->ending(), 1);
    w.advance(300);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams(), (eng::SceneParams{{"result", "clear"}, {"ending", 1}}));
    EXPECT_EQ(w.overlayAtUnlock(), std::vector<std::string>{World::kResult});
    EXPECT_TRUE(w.stage().stageData.value("cleared", false));
    EXPECT_FALSE(w.stage().isUnlockedEnding(2));
}

TEST(BeeEndings, TheCrownOutsideTheBoyfriendsAreaGoesBackAndNothingElseHappens) {
    World w;
    w.retry();
    gatherCrown(w);
    const auto area = w.boyfriendArea();
    ASSERT_TRUE(w.dragItem(2, eng::Point{area.x, area.y + 101}));  // just below the 200-high area
    w.advance(600);
    EXPECT_FALSE(w.scene()->ending());
    EXPECT_TRUE(w.layer().crown()->isVisible);
    EXPECT_TRUE(w.itemSlotHolds(2, w.layer().crown()));
    ASSERT_TRUE(w.dragItem(2, eng::Point{area.x + 199, area.y + 99}));  // inside, by the corner
    EXPECT_EQ(w.scene()->ending(), 1);
}

TEST(BeeEndings, ACrownAfterTheStingHasBegunIsRefused) {
    World w;
    w.retry();
    gatherCrown(w);
    // Let the next bee through.
    ASSERT_TRUE(w.advanceUntil([&] { return w.scene()->ending().has_value(); }, 20000));
    ASSERT_EQ(w.scene()->ending(), 2);
    // The item bar is hidden by the ending; the crown's own answer refuses it too.
    auto* onDrop = w.layer().crown()->data().get<game::ItemDrop>("onDrop");
    ASSERT_TRUE(onDrop && *onDrop);
    EXPECT_FALSE((*onDrop)(w.layer().crown()));
    EXPECT_EQ(w.scene()->ending(), 2);
}

// Each ending alone over the collection.
struct ReplayCase {
    int ending;
    double length;
};
class BeeReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(BeeReplay, PlaysTheEndingWithoutBeesUnlocksNothingAndHidesItself) {
    const auto& c = GetParam();
    World w;
    w.retry();
    w.seen(c.ending);
    w.replay(c.ending);
    ASSERT_EQ(w.overlay(), World::kScene);
    EXPECT_EQ(w.scene()->prologue(), nullptr);
    EXPECT_TRUE(w.skipShown());
    w.advance(1000);
    EXPECT_TRUE(w.bees().bees().empty());
    EXPECT_EQ(w.layer().groups().object("彼女")->isVisible, false);
    w.advance(c.length);
    EXPECT_EQ(w.overlay(), "");
    EXPECT_EQ(w.composer().getScene(World::kResult), nullptr);
    EXPECT_TRUE(w.unlocks().empty());
    EXPECT_FALSE(w.stage().stageData.value("cleared", false));
    ASSERT_NE(w.collection(), nullptr);
    EXPECT_EQ(w.collection()->resumes, 1);
}

TEST_P(BeeReplay, ASkippedReplayHidesAtOnce) {
    const auto& c = GetParam();
    World w;
    w.retry();
    w.seen(c.ending);
    w.replay(c.ending);
    w.advance(500);
    ASSERT_TRUE(w.tapSkip());
    w.advance(20);
    EXPECT_EQ(w.overlay(), "");
    EXPECT_EQ(w.composer().getScene(World::kResult), nullptr);
    EXPECT_EQ(w.collection()->resumes, 1);
}

INSTANTIATE_TEST_SUITE_P(Bee, BeeReplay, ::testing::Values(ReplayCase{1, kCrownLength}, ReplayCase{2, kStingLength}),
                         [](const auto& info) { return "Ending" + std::to_string(info.param.ending); });

TEST(BeeSkip, ASeenStingShowsItsSkipAtOnceAndTheSkipOpensTheResultAndUnlocksAgain) {
    World w;
    w.seen(2);
    w.retry();
    w.advance(kFirstArrival + 100);
    ASSERT_EQ(w.scene()->ending(), 2);
    ASSERT_TRUE(w.skipShown());
    ASSERT_TRUE(w.tapSkip());
    EXPECT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams()["result"], "failure");
    EXPECT_FALSE(w.layer().beeEnding()->isAnimationStarted());
    w.advance(kStingLength);
    EXPECT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams()["ending"], 2);
}

TEST(BeeSkip, ASkippedCrownStillOpensItsResultASecondAfterTheSkip) {
    World w;
    w.seen(1);
    w.retry();
    gatherCrown(w);
    ASSERT_TRUE(w.dragItem(2, w.boyfriendArea()));
    w.advance(2000);
    ASSERT_TRUE(w.skipShown());
    ASSERT_TRUE(w.tapSkip());
    EXPECT_FALSE(w.layer().beeEnding2()->isAnimationStarted());
    w.advance(kClearAfter - 100);
    EXPECT_EQ(w.overlay(), "");
    w.advance(200);
    ASSERT_EQ(w.overlay(), World::kResult);
    EXPECT_EQ(w.resultParams()["result"], "clear");
    EXPECT_TRUE(w.stage().stageData.value("cleared", false));
    // Nothing of the sequence opens it a second time.
    w.advance(kCrownLength);
    EXPECT_EQ(w.app().composer().getScene(World::kResult)->params()["result"], "clear");
}

// The thud of the crown's ending shakes the garden; the dizzy chirp follows two seconds later,
// not sooner.
TEST(BeeEndings, TheDizzyChirpComesTwoSecondsAfterTheThud) {
    World w;
    w.retry();
    w.seen(1);
    w.replay(1);
    // The thud's frame: the one whose "don" set the chirp going.
    ASSERT_TRUE(w.advanceUntil([&] { return w.scene()->visit()->timer("ぴよぴよ音").has_value(); }, kCrownLength));
    const double thud = w.nowMs();
    auto& timers = w.app().engine().timers();
    const auto chirp = w.scene()->visit()->timer("ぴよぴよ音");
    w.advance(2000 - 3 * kFrame);
    EXPECT_TRUE(timers.isPending(*chirp)) << "not yet at " << w.nowMs() - thud;
    w.advance(6 * kFrame);
    EXPECT_FALSE(timers.isPending(*chirp));
}

} // namespace
