#include "game/modu/please_wait.h"
#include "modu_fixture.h"

namespace {

using modu_test::ModuTest;
using game::hideModal;
using game::showModal;

class PleaseWaitTest : public ModuTest {
protected:
    eng::Ref<eng::Group> overlay() { return host.app().loadingModal.group(); }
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
    EXPECT_DOUBLE_EQ(g->alpha, 0);
    host.advance(350);
    EXPECT_DOUBLE_EQ(g->alpha, 1);
}

TEST_F(PleaseWaitTest, TwoShowsMakeOneOverlayAndOneHideRemovesIt) {
    const auto before = topLevel();
    showModal();
    showModal();
    EXPECT_EQ(topLevel(), before + 1);
    host.advance(400);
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
    auto g = overlay();
    host.advance(150);
    EXPECT_FALSE(overlay());
    EXPECT_FALSE(g);
}

TEST_F(PleaseWaitTest, AHideDuringTheFadeInRemovesIt200msLater) {
    showModal();
    host.advance(100);
    hideModal();
    host.advance(190);
    EXPECT_TRUE(overlay());
    host.advance(30);
    EXPECT_FALSE(overlay());
}

TEST_F(PleaseWaitTest, ScenesCancellingTheirTweensLeaveItsFadesAlone) {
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

TEST_F(PleaseWaitTest, TouchesPassThroughToWhatIsBelow) {
    int taps = 0;
    auto button = host.engine().display().newRect({}, 320, 568, 400, 200);
    button->addTapListener([&](const eng::TapEvent&) { return ++taps, true; });
    showModal();
    host.advance(400);
    host.tap(320, 568);
    EXPECT_EQ(taps, 1);
}

TEST_F(PleaseWaitTest, StaysAboveEverythingMadeBeforeIt) {
    auto below = host.engine().display().newGroup();
    showModal();
    auto& root = *host.engine().root();
    EXPECT_EQ(root.child(root.numChildren() - 1), overlay().get());
    EXPECT_LT(root.indexOf(below.get()), root.indexOf(overlay().get()));
}

} // namespace
