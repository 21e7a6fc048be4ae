/*
 * Follows the menu popup from the tap at 60, 60 that opens it to the different ways of leaving it,
 * on a stage entered as a retry. The fixture ties onOpen and onClose to the stage's pause and
 * resume, so the tick timer shows whether the play stands still. Adverts and interstitial switches
 * are judged by the calls counted in frame. A button tap must come after the guard that follows
 * the opening, so the tests move the clock in between.
 */
#include "support/test_stage.h"

#include "engine/host/display_query.h"
#include "game/models/stage.h"

#include <gtest/gtest.h>

namespace {

using test::StageWorld;

class MenuTest : public ::testing::Test {
protected:
    StageWorld w;
    int opens = 0, closes = 0;
    void SetUp() override {
        w.enter({{"retry", true}});
        auto& menu = w.stage()->menuList()->menu();
        // Set after enter, since the menu is reached through the entered stage. Without these
        // hooks the counters would stay at zero.
        menu.onOpen = [this] { ++opens, w.stage()->pauseAnimation(); };
        menu.onClose = [this] { ++closes, w.stage()->resumeAnimation(); };
    }
    bool popupShown() {
        auto all = eng::visibleObjects(*w.host.engine().root());
        return eng::topmostPicture(all, "ui/menu/bg.png") != nullptr;
    }
    void openMenu() {
        w.host.tap(60, 60);
        w.advance(400);  // past the tap guard
    }
    static constexpr double kClose = 400, kRetry = 568, kStageSelect = 736;
};

TEST_F(MenuTest, OpensWithTheAdvertAndTheResumeInterstitialOff) {
    w.host.tap(60, 60);
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(w.frame.count("show:menu"), 1);
    // The options are compared whole, so a key added or dropped fails too. The advert is centred
    // on the screen's middle line: 170 + 300 / 2 = 320.
    EXPECT_EQ(w.frame.adOptions["menu"], (eng::Json{{"x", 170}, {"y", 531}, {"width", 300}, {"height", 250}, {"service", "nend"}}));
    EXPECT_EQ(w.frame.count("resumeOff"), 1);
    EXPECT_TRUE(w.host.engine().timers().isPaused(w.stage()->tickTimer));
}

TEST_F(MenuTest, ButtonsIgnoreTapsForTheFirst350Ms) {
    w.host.tap(60, 60);
    // The first button tap comes at 200 ms and is ignored, the second at 400 ms, past the 350, and
    // closes.
    w.advance(200);
    w.host.tap(320, kClose);
    EXPECT_TRUE(popupShown());
    w.advance(200);
    w.host.tap(320, kClose);
    EXPECT_FALSE(popupShown());
}

// Every way out, also the stage going while its menu is open (a retry from the result overlay,
// a change from outside): the stage's own hide does the rest, so onClose runs for close only.
TEST_F(MenuTest, EveryWayOutRemovesTheAdvertAndSwitchesTheInterstitialOn) {
    struct Case {
        const char* what;
        double y;                 // the button tapped; 0: none, the scene changes from outside
        const char* changeTo;     // with y 0: the scene changed to
        int closes;
        const char* scene;        // where a button leads
    };
    const Case cases[] = {
        {"close", kClose, nullptr, 1, nullptr},
        {"retry", kRetry, nullptr, 0, "scenes.gomibako1"},
        {"stage select", kStageSelect, nullptr, 0, "scenes.stage_list"},
        {"stage retried from outside", 0, "scenes.gomibako1", 0, nullptr},
        {"stage left from outside", 0, "scenes.stage_list", 0, nullptr},
    };
    for (const auto& c : cases) {
        // A world for each row, because a row may leave its stage and the counts in frame must
        // start from zero.
        StageWorld w2;
        w2.enter({{"retry", true}});
        int closed = 0;
        w2.stage()->menuList()->menu().onClose = [&] { ++closed; };
        w2.host.tap(60, 60);
        w2.advance(400);
        // Stops here if the menu never opened, as the removal counts below would then say nothing
        // about the way out.
        ASSERT_EQ(w2.frame.count("show:menu"), 1) << c.what;
        if (c.y > 0) {
            w2.host.tap(320, c.y);
        } else {
            eng::SceneOptions o;
            o.params = {{"retry", true}};
            w2.composer->gotoScene(c.changeTo, o);
        }
        w2.advance(50);
        EXPECT_EQ(closed, c.closes) << c.what;
        // Exactly one: a button's way out and the stage's hide may both take part, yet the advert
        // must not be removed twice.
        EXPECT_EQ(w2.frame.count("remove:menu"), 1) << c.what;
        EXPECT_EQ(w2.frame.count("resumeOn"), 1) << c.what;
        if (c.scene) {
            EXPECT_EQ(w2.frame.count(std::string("goto:") + c.scene), 1) << c.what;
            EXPECT_EQ(w2.composer->currentSceneName(), c.scene) << c.what;
        }
    }
}

TEST_F(MenuTest, RetryReentersWithoutThePrologueAndCloseResumesThePlay) {
    openMenu();
    w.host.tap(320, kClose);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(w.host.engine().timers().isPaused(w.stage()->tickTimer));
    openMenu();
    w.host.tap(320, kRetry);
    w.advance(50);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(w.stage()->prologues, 0);
    // One start from SetUp and one from the retry. Both entries carry the retry flag, so prologues
    // is still 0, and closes stays at 1 because a retry is no close.
    EXPECT_EQ(w.stage()->playStarts, 2);
}

TEST_F(MenuTest, TheVeilKeepsTapsFromTheStage) {
    int taps = 0;
    auto r = w.host.engine().display().newRect(w.stage()->stageLayer(), 100, 1000, 50, 50);
    r->addTapListener([&](const eng::TapEvent&) { return ++taps, true; });
    openMenu();
    // Away from the popup's buttons and over the counting rectangle, so only the veil can keep
    // this tap back.
    w.host.tap(100, 1000);
    EXPECT_EQ(taps, 0);
}

TEST_F(MenuTest, TitleIsTheStagesOnTheCentredPlate) {
    auto title = w.stage()->menuList()->title();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), w.model().getTitle());
    EXPECT_DOUBLE_EQ(title->x, 320);
}

} // namespace
