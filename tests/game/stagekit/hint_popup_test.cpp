/*
 * Drives the hint popup by taps and by ad events sent through the test frame. A tap on the next
 * locked level asks for a rewarded video and registers a listener; the report that comes back
 * opens one level in the ending's data and takes the listener away. The open flag and the listener
 * list live outside the popup object, so several tests check that closing it or losing its scene
 * clears both. The popup has to be open before tapLevel means anything.
 */
#include "support/test_stage.h"

#include "engine/host/display_query.h"
#include "engine/host/platform.h"
#include "game/models/ending.h"
#include "game/models/stage.h"
#include "game/views/hint_popup.h"

#include <gtest/gtest.h>

namespace {

using test::StageWorld;

// The test stage in play with its menu bar's hint button opening the clear ending's hints.
class HintPopupTest : public ::testing::Test {
protected:
    StageWorld w;
    void SetUp() override { w.enter({{"retry", true}}); }
    game::Ending& clearEnding() { return *w.model().endings.at(1); }
    void openFromMenu() { w.host.tap(580, 60); }
    // The key is the level's name plus a suffix, so "hint1" reads "hint1Unlocked"; a missing key
    // counts as locked.
    bool unlocked(const char* level) { return clearEnding().endingData.value(std::string(level) + "Unlocked", false); }
    std::vector<std::string> alerts() {
        std::vector<std::string> out;
        for (const auto& a : w.host.platform().native().alerts().open()) out.push_back(a.message);
        return out;
    }
    void tapLevel(double y) { w.host.tap(320, y); }
    // Rows 135 apart for the four levels: hint1, hint2, hint3 and the answer. They hold only while
    // all four exist; with two levels the cells move to 505 and 700.
    static constexpr double kY4[] = {405, 540, 675, 810};
};

TEST_F(HintPopupTest, CellsFollowTheNumberOfLevels) {
    struct Case {
        std::vector<std::string> drop;
        std::vector<double> ys;
    };
    const Case cases[] = {{{}, {405, 540, 675, 810}}, {{"hint2", "hint3"}, {505, 700}}};
    for (const auto& c : cases) {
        StageWorld w2;
        w2.enter({{"retry", true}});
        auto& e = *w2.model().endings.at(1);
        // A level without its text vanishes from split(), so dropping two of four leaves two
        // cells, which are spaced anew.
        for (const auto& k : c.drop) e.endingData.erase(k);
        game::HintPopup p(w2.stage()->frontLayer(), w2.stage()->hooks());
        p.ending() = &e;
        p.show();
        const auto entries = e.hint.split();
        ASSERT_EQ(entries.size(), c.ys.size());
        for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_DOUBLE_EQ(p.cell(entries[i].level)->y, c.ys[i]);
    }
}

TEST_F(HintPopupTest, EachReportOpensOneLevelInOrder) {
    openFromMenu();
    ASSERT_TRUE(game::HintPopup::isOpen());
    // Any value but 0 would do: it makes the reset by a reward visible.
    w.composer->setVariable("playCount", 5);
    tapLevel(kY4[0]);
    EXPECT_EQ(w.frame.count("show:rewardedVideo"), 1);
    EXPECT_EQ(w.frame.count("resumeOff"), 1);
    EXPECT_EQ(w.frame.count("idleOff"), 1);
    w.frame.dispatchAd("displayed");  // not a report
    EXPECT_FALSE(unlocked("hint1"));
    w.frame.dispatchAd("reward");
    EXPECT_TRUE(unlocked("hint1"));
    EXPECT_FALSE(unlocked("hint2"));
    EXPECT_EQ(w.composer->getVariable("playCount"), 0);
    // The listener goes with the first report, so a second report for the same video cannot open
    // the next level.
    EXPECT_TRUE(w.frame.adListeners.empty());

    w.composer->setVariable("playCount", 5);
    tapLevel(kY4[1]);
    w.frame.dispatchAd("reward-failed");
    EXPECT_TRUE(unlocked("hint2"));
    EXPECT_FALSE(unlocked("hint3"));
    // A failed reward still opens the level but does not reset the count, unlike the reward above.
    EXPECT_EQ(w.composer->getVariable("playCount"), 5);
}

TEST_F(HintPopupTest, ALevelOutOfOrderIsRefusedWithItsAlert) {
    openFromMenu();
    tapLevel(kY4[2]);  // hint3, with hint1 still locked
    ASSERT_EQ(alerts(), std::vector<std::string>{"ヒント1から見よう！"});
    // The alert is closed first, or the list checked below would hold two messages.
    w.host.platform().native().alerts().press(1);
    clearEnding().unlockHint();  // hint1 open now
    tapLevel(kY4[2]);
    EXPECT_EQ(alerts(), std::vector<std::string>{"ヒント2から見よう！"});
    EXPECT_EQ(w.frame.count("show:rewardedVideo"), 0);
}

TEST_F(HintPopupTest, ASecondTapOnTheSameCellWithinTenSecondsRequestsNothing) {
    openFromMenu();
    tapLevel(kY4[0]);
    w.advance(5000);
    tapLevel(kY4[0]);
    EXPECT_EQ(w.frame.count("show:rewardedVideo"), 1);
    // 5000 + 5100 = 10100 ms since the first request, just past the ten seconds.
    w.advance(5100);
    tapLevel(kY4[0]);
    EXPECT_EQ(w.frame.count("show:rewardedVideo"), 2);
    EXPECT_EQ(w.frame.adListeners.size(), 1u);  // never registered twice
}

TEST_F(HintPopupTest, OnlyOneAtATimeAndCloseClearsTheFlag) {
    int closes = 0;
    w.stage()->menuList()->hint().onClose = [&] { ++closes; };
    openFromMenu();
    game::HintPopup second(w.stage()->frontLayer(), w.stage()->hooks());
    second.ending() = &clearEnding();
    // The flag is shared by all popups: while the menu's popup is open this one declines to show,
    // and it must not clear the flag either.
    second.show();
    EXPECT_FALSE(second.shown());
    w.host.tap(560, 200);  // close
    EXPECT_FALSE(game::HintPopup::isOpen());
    EXPECT_EQ(closes, 1);
}

TEST_F(HintPopupTest, ClosingWhileAVideoIsOutstandingCancelsItAndLaterReportsAreLost) {
    openFromMenu();
    tapLevel(kY4[0]);
    w.host.tap(560, 200);  // dead for 1500 ms after the request
    EXPECT_TRUE(game::HintPopup::isOpen());
    // 1600 ms passes the 1500 ms dead time, so the same tap now closes the popup.
    w.advance(1600);
    w.host.tap(560, 200);
    EXPECT_FALSE(game::HintPopup::isOpen());
    EXPECT_EQ(w.frame.count("cancel:rewardedVideo"), 1);
    w.frame.dispatchAd("reward");
    EXPECT_FALSE(unlocked("hint1"));
}

TEST_F(HintPopupTest, RemovedWithItsSceneItLeavesNoFlagOrListener) {
    openFromMenu();
    tapLevel(kY4[0]);
    ASSERT_EQ(w.frame.adListeners.size(), 1u);
    // The popup is never closed here. A flag left set would keep every later popup from opening.
    w.composer->gotoScene(game::StageScene::kStageList);
    w.advance(50);
    EXPECT_FALSE(game::HintPopup::isOpen());
    EXPECT_TRUE(w.frame.adListeners.empty());
}

TEST_F(HintPopupTest, TheVideoThatOpensTheAnswerShowsItsPanelAtOnce) {
    // Three calls open hint1 to hint3, which leaves the answer as the next level in order.
    for (int i = 0; i < 3; ++i) clearEnding().unlockHint();
    openFromMenu();
    tapLevel(kY4[3]);
    w.frame.dispatchAd("reward");
    auto all = eng::visibleObjects(*w.host.engine().root());
    EXPECT_NE(eng::topmostPicture(all, "ui/hint/answer_popup.png"), nullptr);
}

} // namespace
