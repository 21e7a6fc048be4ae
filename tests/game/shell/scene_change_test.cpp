#include "shell_fixture.h"

#include <gtest/gtest.h>

using shelltest::images;
using shelltest::Started;

namespace {
const char* kLoading = "ui/stage/liading_ui.png";
}

TEST(SceneChange, FirstSceneComesAfterTheFadeIn) {
    Started s;
    s.start();
    s.host.advance(150);
    EXPECT_EQ(s.composer().currentSceneName(), "");
    s.host.advance(50);
    EXPECT_EQ(s.composer().currentSceneName(), "scenes.start");
}

// The scene manager gets the caller's parameters unchanged, and time 0 with "fade" or the
// caller's effect: it makes the change with no transition of its own, so at full black the old
// scene is gone and the new one is fully there, and nothing slides.
TEST(SceneChange, PassesParametersWithTimeZeroAndFade) {
    for (const char* effect : {"", "slideLeft"}) {
        SCOPED_TRACE(effect);
        Started s;
        auto& shell = s.start();
        auto* from = s.probe("scenes.from");
        auto* to = s.probe("scenes.to");
        s.host.advance(400);
        shell.sceneChange.gotoScene("scenes.from");
        s.host.advance(400);
        eng::SceneOptions o;
        o.params = {{"retry", true}};
        o.effect = effect;
        shell.sceneChange.gotoScene("scenes.to", o);
        ASSERT_TRUE(s.host.advanceUntil([&] { return !to->shows.empty(); }, 400));
        EXPECT_EQ(s.composer().currentSceneName(), "scenes.to");
        EXPECT_EQ(to->shows[0], (eng::SceneParams{{"retry", true}}));
        EXPECT_FALSE(from->view()->isVisible) << "the old scene went in the same frame";
        EXPECT_DOUBLE_EQ(to->view()->alpha, 1) << "the new one is there at once";
        EXPECT_DOUBLE_EQ(to->view()->x, 0) << "nothing slides";
    }
}

TEST(SceneChange, LoadingPictureOnlyOverStageScenesUntilTheirShowDid) {
    struct Case {
        const char* target;
        bool stage;
    };
    const Case cases[] = {{"scenes.stage_list", false}, {"scenes.mario", true}, {"scenes.kareshi_sagasu", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Started s;
        auto& shell = s.start();
        if (c.stage) s.probe(c.target);
        s.host.advance(400);
        shell.sceneChange.gotoScene(c.target);
        auto shown = images(s.host.engine(), kLoading);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->isVisible, c.stage);
        // At black the change is made; the show "did" follows a frame later.
        ASSERT_TRUE(s.host.advanceUntil([&] { return s.composer().currentSceneName() == c.target; }, 200));
        EXPECT_EQ(images(s.host.engine(), kLoading).size(), c.stage ? 1u : 0u);
        s.host.advance(50);  // the show "did" has come
        EXPECT_TRUE(images(s.host.engine(), kLoading).empty());
    }
}

TEST(SceneChange, ShowAnimationShowsAnOverlayUnderTheLoadingPicture) {
    Started s;
    auto& shell = s.start();
    s.probe("scenes.sea1");
    s.host.advance(400);
    shell.sceneChange.showAnimation("scenes.sea1", {});
    ASSERT_TRUE(images(s.host.engine(), kLoading).at(0)->isVisible);
    s.host.advance(190);
    EXPECT_EQ(s.composer().overlaySceneName(), "scenes.sea1");
    EXPECT_EQ(s.composer().currentSceneName(), "scenes.start");
    s.host.advance(50);
    EXPECT_TRUE(images(s.host.engine(), kLoading).empty());
}

TEST(SceneChange, TapsDuringTheChangeReachNeitherScene) {
    Started s;
    auto& shell = s.start();
    auto* from = s.probe("scenes.from");
    auto* to = s.probe("scenes.to");
    s.host.advance(400);
    s.composer().gotoScene("scenes.from");
    s.host.advance(20);
    shell.sceneChange.gotoScene("scenes.to");
    for (int i = 0; i < 6; ++i) {  // about 280 ms of the 350
        s.host.tap(320, 900);
        s.host.advance(30);
    }
    EXPECT_EQ(from->taps + to->taps, 0);
    s.host.advance(200);
    s.host.tap(320, 900);
    EXPECT_EQ(to->taps, 1);
}

TEST(SceneChange, EveryChangeAndOverlayHidesTheExitPopup) {
    Started s;
    auto& shell = s.start();
    s.probe("scenes.probe");
    s.probe("scenes.over");
    s.host.advance(400);
    s.ads().hide();  // a hide that somebody else holds
    shell.exitPopup->show();
    EXPECT_EQ(s.ads().hideCounter(), 2);
    shell.sceneChange.gotoScene("scenes.probe");
    EXPECT_FALSE(shell.exitPopup->isVisible());
    EXPECT_EQ(s.ads().hideCounter(), 1);
    // The overlay show hides the exit popup too, and one that is not up gives nothing back.
    shell.exitPopup->show();
    EXPECT_EQ(s.ads().hideCounter(), 2);
    shell.sceneChange.showOverlay("scenes.over");
    EXPECT_FALSE(shell.exitPopup->isVisible());
    EXPECT_EQ(s.ads().hideCounter(), 1);
    s.composer().hideOverlay();
    shell.sceneChange.showOverlay("scenes.over");
    EXPECT_EQ(s.ads().hideCounter(), 1);
}

// A stage without a scene of its own: the change fails at black, and the player is left on the
// screen they were on, the loading picture and the blocker gone, the error reported.
TEST(SceneChange, AChangeThatFailsLeavesThePlayerWhereTheyWere) {
    Started s;
    auto& shell = s.start();
    auto* from = s.probe("scenes.from");
    s.host.advance(400);
    shell.sceneChange.gotoScene("scenes.from");
    s.host.advance(400);
    const auto errors = s.host.engine().errors().unhandledCount();
    shell.sceneChange.gotoScene("scenes.yukiyama_unbuilt");
    ASSERT_EQ(images(s.host.engine(), kLoading).size(), 1u);
    EXPECT_TRUE(images(s.host.engine(), kLoading)[0]->isVisible) << "the target names a stage";
    s.host.advance(200);
    EXPECT_EQ(s.host.engine().errors().unhandledCount(), errors + 1);
    EXPECT_EQ(s.composer().currentSceneName(), "scenes.from");
    EXPECT_TRUE(images(s.host.engine(), kLoading).empty());
    s.host.tap(320, 900);
    EXPECT_EQ(from->taps, 1) << "nothing is left over the screen";
}
