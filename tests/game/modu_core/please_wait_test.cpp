/*
 * Tests the "please wait" overlay: a group with a panel and a text that showModal fades in and
 * hideModal fades out and then removes. There is one slot for it in the app, and it stays taken
 * until the fade-out ends, which decides what repeated or overlapping calls do. The tests advance
 * the host's clock to chosen points within the fades and look at the group, its alpha and the top
 * level of the display.
 */
#include "game/modu/please_wait.h"
#include "modu_fixture.h"

namespace {

using modu_test::ModuTest;
using game::hideModal;
using game::showModal;

class PleaseWaitTest : public ModuTest {
protected:
    eng::Ref<eng::Group> overlay() { return host.app().loadingModal.group(); }
    // Counts the objects directly below the root, which shows whether a call added an overlay or
    // left one behind.
    std::size_t topLevel() { return host.engine().root()->numChildren(); }
};

TEST_F(PleaseWaitTest, ShowsThePanelAndTextFadingIn) {
    showModal();
    auto g = overlay();
    ASSERT_TRUE(g);
    ASSERT_EQ(g->numChildren(), 2u);
    auto* panel = dynamic_cast<eng::RoundedRect*>(g->child(0));
    ASSERT_NE(panel, nullptr);
    EXPECT_DOUBLE_EQ(panel->width(), 350);
    EXPECT_DOUBLE_EQ(panel->height(), 150);
    EXPECT_DOUBLE_EQ(panel->cornerRadius, 10);
    EXPECT_DOUBLE_EQ(panel->x, 320);
    EXPECT_DOUBLE_EQ(panel->y, 568);
    EXPECT_NEAR(panel->fillColor().g, 76 / 255.0, 1e-9);
    auto* text = dynamic_cast<eng::Text*>(g->child(1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "しばらくお待ちください...");
    EXPECT_DOUBLE_EQ(text->fontSize(), 24);
    // No frame has run since showModal, so the fade has not yet moved from its start.
    EXPECT_DOUBLE_EQ(g->alpha, 0);
    host.advance(350);
    EXPECT_DOUBLE_EQ(g->alpha, 1);
}

TEST_F(PleaseWaitTest, TwoShowsMakeOneOverlayAndOneHideRemovesIt) {
    // Taken as a baseline, so the checks do not depend on what the app itself has already placed
    // at the top level.
    const auto before = topLevel();
    showModal();
    showModal();
    EXPECT_EQ(topLevel(), before + 1);
    host.advance(400);
    // A single hide is enough after two shows; the calls are not counted against each other.
    hideModal();
    EXPECT_TRUE(overlay());  // fading out
    host.advance(250);
    EXPECT_FALSE(overlay());
    EXPECT_EQ(topLevel(), before);
    hideModal();  // none up: nothing happens
}

TEST_F(PleaseWaitTest, AShowDuringTheFadeOutIsLost) {
    showModal();
    host.advance(400);
    hideModal();
    host.advance(100);
    showModal();
    // Taken while the old overlay is still fading. The reference does not keep the group: it must
    // be empty once the group is removed, which also proves that the second show made no new one.
    auto g = overlay();
    // The hide came at 400 ms and the second show at 500, so this reaches 650, or 250 ms after the
    // hide, when the fade-out is over.
    host.advance(150);
    EXPECT_FALSE(overlay());
    EXPECT_FALSE(g);
}

TEST_F(PleaseWaitTest, AHideDuringTheFadeInRemovesIt200msLater) {
    showModal();
    host.advance(100);
    hideModal();
    // The two steps bracket the removal: still there 190 ms after the hide, gone by 220.
    host.advance(190);
    EXPECT_TRUE(overlay());
    host.advance(30);
    EXPECT_FALSE(overlay());
}

TEST_F(PleaseWaitTest, ScenesCancellingTheirTweensLeaveItsFadesAlone) {
    // Makes the current scene's name equal to the tag cancelled below. If the overlay's fades took
    // the scene's tag, the cancel would stop the fade-out and the group would never go.
    host.app().modu.sceneName = [] { return std::string("scenes.stage_list"); };
    showModal();
    host.advance(400);
    hideModal();
    host.engine().tweens().cancelTag("scenes.stage_list");
    host.advance(250);
    EXPECT_FALSE(overlay());
    showModal();  // a later show works again
    EXPECT_TRUE(overlay());
}

// A stage's hide or skip cancels every tween, its pause protocol pauses every tween: neither
// may leave the panel up or its slot taken.
TEST_F(PleaseWaitTest, EveryTweenCancelledOrPausedStillEndsItsFades) {
    enum class Act { CancelAll, PauseAll };
    struct Case {
        const char* what;
        Act act;
        bool duringFadeOut;
    } cases[] = {
        {"cancel during the fade-in", Act::CancelAll, false},
        {"pause during the fade-in", Act::PauseAll, false},
        {"cancel during the fade-out", Act::CancelAll, true},
        {"pause during the fade-out", Act::PauseAll, true},
    };
    auto& tweens = host.engine().tweens();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        showModal();
        // At 400 ms the fade-in is complete, and at 100 ms it is still running. The 50 ms added
        // below then put the cancel or pause in the middle of the chosen fade.
        host.advance(c.duringFadeOut ? 400 : 100);
        if (c.duringFadeOut) hideModal();
        host.advance(50);
        if (c.act == Act::CancelAll) tweens.cancelAll();
        else tweens.pauseAll();
        host.advance(400);
        if (c.duringFadeOut) {
            EXPECT_FALSE(overlay()) << "the slot is free again";
        } else {
            ASSERT_TRUE(overlay());
            // A fade-in that was cut short must still end fully visible, and a normal hide must
            // work afterwards, even with the tweens still paused.
            EXPECT_DOUBLE_EQ(overlay()->alpha, 1);
            hideModal();
            host.advance(250);
            EXPECT_FALSE(overlay());
        }
        // The engine is shared by all cases, so a pause must not carry over into the next one.
        tweens.resumeAll();
        showModal();
        EXPECT_TRUE(overlay()) << "a later showModal puts it up again";
        hideModal();
        host.advance(250);
        ASSERT_FALSE(overlay());
    }
}

TEST_F(PleaseWaitTest, TouchesPassThroughToWhatIsBelow) {
    int taps = 0;
    // Larger than the panel and centred on the same point, so the tap at 320, 568 falls inside
    // both.
    auto button = host.engine().display().newRect({}, 320, 568, 400, 200);
    button->addTapListener([&](const eng::TapEvent&) { return ++taps, true; });
    showModal();
    // Waits for the overlay to be fully visible, so the tap is tried against it in its final
    // state.
    host.advance(400);
    host.tap(320, 568);
    EXPECT_EQ(taps, 1);
}

TEST_F(PleaseWaitTest, StaysAboveEverythingMadeBeforeIt) {
    auto below = host.engine().display().newGroup();
    showModal();
    auto& root = *host.engine().root();
    // The last child of the root lies in front of the others, so the overlay must hold that place.
    EXPECT_EQ(root.child(root.numChildren() - 1), overlay().get());
    EXPECT_LT(root.indexOf(below.get()), root.indexOf(overlay().get()));
}

} // namespace
