/*
 * Checks the order and timing of scene events by having scenes that write each event as a line of
 * text into a log shared with the fixture. A test calls the scene manager, takes the log and
 * compares it with the exact list expected, so a missing, extra or misplaced event fails. Time
 * moves only when a test advances the engine, which separates what happens inside a call from what
 * waits for a later frame. Views, taps, scene variables and error reports are checked the same
 * way, after the call or frame that should have changed them.
 */
#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// Logs every event as "scene:event[:phase][ parent=P][ params]".
class LogScene : public Scene {
public:
    explicit LogScene(std::vector<std::string>& log) : log_(log) {}

protected:
    // The four overrides share one body because the event carries its own name, so the log shows
    // what the manager sent and not merely which method ran.
    void create(const SceneEvent& e) override { note(e); }
    void show(const SceneEvent& e) override { note(e); }
    void hide(const SceneEvent& e) override { note(e); }
    void destroy(const SceneEvent& e) override { note(e); }

private:
    // Optional parts appear only when set: a plain change logs "scenes.a:show:did", an overlay
    // "overlays.o:show:did parent=scenes.a".
    void note(const SceneEvent& e) {
        std::string s = name() + ":" + e.name;
        if (!e.phase.empty()) s += ":" + e.phase;
        if (e.parent) s += " parent=" + e.parent->name();
        // Parameters are printed for show "will" alone, and only when there are some, so the
        // expected lists of the other events need not repeat them.
        if (e.name == "show" && e.phase == "will" && !e.params.empty()) s += " " + e.params.dump();
        log_.push_back(s);
    }
    std::vector<std::string>& log_;
};

// Members are built in the order they stand: the engine needs the clock and the manager needs the
// engine, so keep these three in this order.
struct SceneManagerTest : ::testing::Test {
    VirtualClock clock;
    Engine engine{clock};
    SceneManager scenes{engine};
    std::vector<std::string> log;

    SceneManagerTest() {
        // Only factories are registered here. A scene is built when a test first loads or shows
        // it, which is why "create" turns up in the tests' logs and not during setup.
        for (const char* n : {"scenes.a", "scenes.b", "scenes.c", "overlays.o"})
            scenes.registerScene(n, [this] { return std::make_unique<LogScene>(log); });
    }
    // Returns the log and leaves it empty, so the next comparison sees only events since this
    // call. Tests also call it bare to drop the events of their preparation.
    std::vector<std::string> take() { return std::exchange(log, {}); }
    // 17 ms is just over one frame of 16.7 ms, enough for a pending show "did" to arrive.
    void frame() { engine.advance(17); }
    // Both touches use the same id and point so that they form one tap; the frame afterwards lets
    // the engine handle them before the caller looks at its counters.
    void tap(double x, double y) {
        engine.input().pushTouch(TouchPhase::Began, 1, x, y);
        engine.input().pushTouch(TouchPhase::Ended, 1, x, y);
        frame();
    }
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(SceneManagerTest, ChangeShowsDidOnALaterFrameAndOverlayWillInsideItsCall) {
    scenes.gotoScene("scenes.a", {.params = {{"stage", "mario"}}});
    EXPECT_EQ(take(), (Log{"scenes.a:create", R"(scenes.a:show:will {"stage":"mario"})"}));
    EXPECT_EQ(scenes.currentSceneName(), "scenes.a");
    frame();
    EXPECT_EQ(take(), (Log{"scenes.a:show:did"}));

    scenes.showOverlay("overlays.o", {.params = {{"result", "clear"}}});
    EXPECT_EQ(take(), (Log{"overlays.o:create parent=scenes.a",
                           R"(overlays.o:show:will parent=scenes.a {"result":"clear"})"}));
    // The scene beneath stays current while the overlay is up.
    EXPECT_EQ(scenes.currentSceneName(), "scenes.a");
    EXPECT_EQ(scenes.overlaySceneName(), "overlays.o");
    EXPECT_EQ(scenes.currentScene(), scenes.getScene("scenes.a"));
    frame();
    EXPECT_EQ(take(), (Log{"overlays.o:show:did parent=scenes.a"}));

    // Without an effect both hide phases run inside the call, unlike show, whose "did" needs a
    // frame.
    scenes.hideOverlay();
    EXPECT_EQ(take(), (Log{"overlays.o:hide:will parent=scenes.a", "overlays.o:hide:did parent=scenes.a"}));
    EXPECT_EQ(scenes.overlaySceneName(), "");
}

// A listener added right after the change call (the loading-picture pattern) still hears "did",
// and may remove itself from inside.
TEST_F(SceneManagerTest, ListenerAddedAfterTheChangeCallHearsShowDid) {
    scenes.gotoScene("scenes.a");
    Scene* a = scenes.getScene("scenes.a");
    int dids = 0;
    Scene::ListenerId id = 0;
    // The id is declared beforehand because the listener captures it by reference. It is assigned
    // when addEventListener returns, well before the frame on which "did" makes the listener use
    // it.
    id = a->addEventListener("show", [&](const SceneEvent& e) {
        if (e.phase != "did") return;
        ++dids;
        a->removeEventListener(id);
    });
    frame();
    scenes.gotoScene("scenes.b");
    // This second visit gives scenes.a another show "did"; the count staying at 1 proves that the
    // listener really went away.
    scenes.gotoScene("scenes.a");
    frame();
    EXPECT_EQ(dids, 1);
    EXPECT_EQ(a->listenerCount("show"), 0u);
}

TEST_F(SceneManagerTest, ChangeToTheCurrentSceneHidesAndShowsAgainWithNewParameters) {
    scenes.gotoScene("scenes.a");
    frame();
    take();
    scenes.gotoScene("scenes.a", {.params = {{"retry", true}}});
    frame();
    // There is no second "create": the loaded scene is reused, and the new parameters are already
    // in place at show "will".
    EXPECT_EQ(take(), (Log{"scenes.a:hide:will", "scenes.a:hide:did", R"(scenes.a:show:will {"retry":true})",
                           "scenes.a:show:did"}));
    EXPECT_EQ(scenes.getScene("scenes.a")->params()["retry"], true);
}

TEST_F(SceneManagerTest, ChangeWhileAnOverlayIsUpHidesTheOverlayFirstNamingItsParent) {
    scenes.gotoScene("scenes.a");
    scenes.showOverlay("overlays.o");
    frame();
    take();
    scenes.gotoScene("scenes.b");
    EXPECT_EQ(take(), (Log{"overlays.o:hide:will parent=scenes.a", "overlays.o:hide:did parent=scenes.a",
                           "scenes.a:hide:will", "scenes.a:hide:did", "scenes.b:create", "scenes.b:show:will"}));
    EXPECT_EQ(scenes.overlaySceneName(), "");
    EXPECT_EQ(scenes.currentSceneName(), "scenes.b");
    EXPECT_EQ(scenes.previousSceneName(), "scenes.a");
    // Hiding an overlay does not unload it: the scene is still found by name, only its view is
    // invisible.
    EXPECT_FALSE(scenes.getScene("overlays.o")->view()->isVisible);
}

// A scene keeps its view between visits; later it opens as a modal overlay over another scene,
// and the modal cover keeps taps from the scene beneath. Non-modal lets them through.
TEST_F(SceneManagerTest, SceneShownLaterAsModalOverlayKeepsItsViewAndBlocksTheSceneBeneath) {
    scenes.gotoScene("scenes.a");
    Ref<Group> aView = scenes.getScene("scenes.a")->view();
    scenes.gotoScene("scenes.c");
    Scene* c = scenes.getScene("scenes.c");
    int cTaps = 0;
    // Covers the whole 640 x 1136 content area, so a tap anywhere reaches scenes.c unless
    // something above takes it.
    auto back = engine.display().newRect(c->view(), 320, 568, 640, 1136);
    back->addTapListener([&](const TapEvent&) { return ++cTaps, true; });
    frame();
    take();

    scenes.showOverlay("scenes.a", {.params = {{"showAnimOnly", true}}, .isModal = true});
    EXPECT_EQ(take(), (Log{R"(scenes.a:show:will parent=scenes.c {"showAnimOnly":true})"}));  // no second create
    EXPECT_TRUE(scenes.getScene("scenes.a")->view() == aView);
    EXPECT_TRUE(scenes.getScene("scenes.a")->isOverlay());
    int aTaps = 0;
    // Spans 75 to 125 both ways, so the tap at (100, 100) hits it and the one at (400, 800) does
    // not.
    auto button = engine.display().newRect(aView, 100, 100, 50, 50);
    button->addTapListener([&](const TapEvent&) { return ++aTaps, true; });
    tap(100, 100);
    tap(400, 800);  // beside the overlay's objects: the modal cover takes it
    EXPECT_EQ(aTaps, 1);
    EXPECT_EQ(cTaps, 0);

    scenes.hideOverlay();
    scenes.showOverlay("overlays.o");  // not modal
    tap(400, 800);
    EXPECT_EQ(cTaps, 1);
    EXPECT_THROW(scenes.showOverlay("scenes.c"), SceneError);  // the current scene cannot be its own overlay
}

TEST_F(SceneManagerTest, CallsFromInsideSceneEventsAreQueuedAndRunBeforeTheOuterCallReturns) {
    // Loaded ahead of the change so that the listener is in place for the very first show.
    Scene* a = scenes.loadScene("scenes.a");
    a->addEventListener("show", [&](const SceneEvent& e) {
        if (e.phase != "will") return;
        scenes.showOverlay("overlays.o");
        log.push_back("inner call returned");
        // Stores the overlay's name as seen right after the inner call. The call was only queued,
        // so no overlay is up yet, and the check further down relies on that.
        scenes.setVariable("overlayDuringWill", scenes.overlaySceneName());
    });
    scenes.gotoScene("scenes.a");
    EXPECT_EQ(take(), (Log{"scenes.a:create", "scenes.a:show:will", "inner call returned",
                           "overlays.o:create parent=scenes.a", "overlays.o:show:will parent=scenes.a"}));
    frame();
    EXPECT_EQ(take(), (Log{"scenes.a:show:did", "overlays.o:show:did parent=scenes.a"}));
    EXPECT_EQ(scenes.getVariable("overlayDuringWill"), "");
    EXPECT_EQ(scenes.overlaySceneName(), "overlays.o");

    // A queued change made from a "did" (on the frame listener) also runs at once after it.
    Scene* b = scenes.loadScene("scenes.b");
    b->addEventListener("show", [&](const SceneEvent& e) {
        if (e.phase == "did") scenes.gotoScene("scenes.c");
    });
    scenes.gotoScene("scenes.b");
    // One frame is enough for both steps: it delivers the "did" of scenes.b, and the change queued
    // there runs before the frame is over.
    frame();
    EXPECT_EQ(scenes.currentSceneName(), "scenes.c");
}

// Fade of time T: the old view fades out over T/2 (hide "did" then), the new one is created and
// shown "will" at T/2 and fades in until T, where its show "did" comes.
TEST_F(SceneManagerTest, FadeChangeTakesHalfTheTimeOutAndHalfIn) {
    scenes.gotoScene("scenes.a");
    frame();
    take();
    Ref<Group> aView = scenes.getScene("scenes.a")->view();
    scenes.gotoScene("scenes.b", {.effect = "fade", .time = 600});
    EXPECT_EQ(take(), (Log{"scenes.a:hide:will"}));
    EXPECT_EQ(scenes.currentSceneName(), "scenes.a");
    // 150 of the 300 ms fade-out gives alpha 0.5. The tolerance allows for one frame, 16.7 / 300
    // or about 0.056.
    engine.advance(150);
    EXPECT_NEAR(aView->alpha, 0.5, 0.06);
    EXPECT_TRUE(log.empty());
    engine.advance(170);  // past 300 (frames fall every 16.7 ms)
    EXPECT_EQ(take(), (Log{"scenes.a:hide:did", "scenes.b:create", "scenes.b:show:will"}));
    EXPECT_EQ(scenes.currentSceneName(), "scenes.b");
    Ref<Group> bView = scenes.getScene("scenes.b")->view();
    EXPECT_FALSE(aView->isVisible);
    EXPECT_NEAR(bView->alpha, 0.0, 0.06);
    engine.advance(150);
    EXPECT_NEAR(bView->alpha, 0.5, 0.06);
    engine.advance(170);  // past 600
    EXPECT_EQ(take(), (Log{"scenes.b:show:did"}));
    EXPECT_DOUBLE_EQ(bView->alpha, 1.0);
    EXPECT_DOUBLE_EQ(aView->alpha, 1.0);  // ready for its next visit
}

TEST_F(SceneManagerTest, SlideLeftMovesBothViewsAndEndsBothAt400) {
    scenes.gotoScene("scenes.a");
    frame();
    take();
    // Both views move at once, so the new scene is created and shown "will" inside the call, where
    // a fade waits until halfway.
    scenes.gotoScene("scenes.b", {.effect = "slideLeft"});
    EXPECT_EQ(take(), (Log{"scenes.a:hide:will", "scenes.b:create", "scenes.b:show:will"}));
    Ref<Group> a = scenes.getScene("scenes.a")->view(), b = scenes.getScene("scenes.b")->view();
    // Halfway through 400 ms each view has moved half the 640 width: the old one from 0 to -320,
    // the new one from 640 to 320. At even speed a frame covers about 27 units, hence the
    // tolerance of 30.
    engine.advance(200);
    EXPECT_NEAR(a->x, -320, 30);
    EXPECT_NEAR(b->x, 320, 30);
    EXPECT_TRUE(a->isVisible && b->isVisible);
    engine.advance(230);
    EXPECT_EQ(take(), (Log{"scenes.a:hide:did", "scenes.b:show:did"}));
    EXPECT_DOUBLE_EQ(b->x, 0);
    EXPECT_FALSE(a->isVisible);
}

// A new call during a timed change first finishes that change, in order.
TEST_F(SceneManagerTest, CallDuringAFadeFinishesItFirst) {
    scenes.gotoScene("scenes.a");
    frame();
    scenes.gotoScene("scenes.b", {.effect = "fade", .time = 1000});
    engine.advance(100);
    take();
    // Only 100 of 1000 ms have passed, so scenes.b does not exist yet. It is still created and
    // given its full show, "did" included, before being hidden for scenes.c, so no scene misses
    // half of an event pair.
    scenes.gotoScene("scenes.c");
    EXPECT_EQ(take(), (Log{"scenes.a:hide:did", "scenes.b:create", "scenes.b:show:will", "scenes.b:show:did",
                           "scenes.b:hide:will", "scenes.b:hide:did", "scenes.c:create", "scenes.c:show:will"}));
}

TEST_F(SceneManagerTest, SceneThatCannotBeLoadedFailsInsideTheCallAndChangesNothing) {
    // The return type must be spelled out: the body only throws, so it would otherwise be deduced
    // as void and not fit a scene factory.
    scenes.registerScene("scenes.broken", []() -> std::unique_ptr<Scene> { throw std::runtime_error("no art"); });
    scenes.gotoScene("scenes.a");
    frame();
    take();
    try {
        scenes.gotoScene("scenes.nowhere");
        FAIL() << "no error";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("scenes.nowhere"), std::string::npos);
    }
    try {
        scenes.gotoScene("scenes.broken");
        FAIL() << "no error";
    } catch (const SceneError& e) {
        // The factory's own message has to survive inside the SceneError, so that the cause can be
        // read from it.
        EXPECT_NE(std::string(e.what()).find("no art"), std::string::npos);
    }
    EXPECT_THROW(scenes.showOverlay("scenes.broken"), SceneError);
    EXPECT_THROW(scenes.gotoScene("scenes.b", {.effect = "zoomOutIn"}), SceneError);
    // Not even a hide "will" for scenes.a was logged, so the scene and the effect name are checked
    // before the current scene is touched.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scenes.currentSceneName(), "scenes.a");
    EXPECT_EQ(scenes.overlaySceneName(), "");
    EXPECT_TRUE(scenes.getScene("scenes.a")->view()->isVisible);
}

TEST_F(SceneManagerTest, ViewsPersistBetweenVisitsUntilRemoved) {
    scenes.gotoScene("scenes.a");
    Ref<Group> first = scenes.getScene("scenes.a")->view();
    // Serves as a marker: finding one child after the return shows that the view was kept with its
    // contents, not rebuilt.
    engine.display().newRect(first, 10, 10, 5, 5);
    scenes.gotoScene("scenes.b");
    EXPECT_FALSE(scenes.removeScene("scenes.b"));  // on screen
    scenes.gotoScene("scenes.a");
    EXPECT_TRUE(scenes.getScene("scenes.a")->view() == first);
    EXPECT_EQ(first->numChildren(), 1u);
    take();

    scenes.gotoScene("scenes.b");
    EXPECT_TRUE(scenes.removeScene("scenes.a"));
    EXPECT_EQ(take().back(), "scenes.a:destroy");
    // Holding a Ref does not keep the view alive; after a removal the holder must ask alive()
    // before using it.
    EXPECT_FALSE(first.alive());
    EXPECT_EQ(scenes.getScene("scenes.a"), nullptr);
    frame();
    scenes.gotoScene("scenes.a");
    // Entries 0 and 1 are the hide "will" and "did" of scenes.b, so the new "create" is third. The
    // registration outlives the removal, which is what lets the scene be built again.
    EXPECT_EQ(take()[2], "scenes.a:create");  // made afresh
}

TEST_F(SceneManagerTest, ThrowingListenerGoesToTheErrorRouteAndTheChangeGoesOn) {
    std::vector<std::string> reported;
    engine.errors().setListener([&](const UnhandledError& e) { return reported.push_back(e.message), true; });
    Scene* a = scenes.loadScene("scenes.a");
    bool secondRan = false;
    // It does not look at the phase, so it throws on both "will" and "did" and two reports are
    // expected.
    a->addEventListener("show", [](const SceneEvent&) { throw ScriptError("boom"); });
    a->addEventListener("show", [&](const SceneEvent&) { secondRan = true; });
    scenes.gotoScene("scenes.a");
    frame();
    EXPECT_EQ(reported, (std::vector<std::string>{"boom", "boom"}));  // will and did
    EXPECT_TRUE(secondRan);
    EXPECT_EQ(scenes.currentSceneName(), "scenes.a");
}

TEST_F(SceneManagerTest, ScenesLieBelowLaterTopLevelObjectsAndVariablesAndFieldsKeep) {
    auto film = engine.display().newRect({}, 320, 568, 640, 1136);
    scenes.gotoScene("scenes.a");
    auto& root = *engine.root();
    // The film was added before any scene was shown, yet the scenes' group still lies beneath it.
    EXPECT_LT(root.indexOf(scenes.group().get()), root.indexOf(film.get()));
    EXPECT_TRUE(scenes.getVariable("playCount").is_null());
    // An unset variable reads as null, so a number is stored before get<int>() is used on it.
    scenes.setVariable("playCount", 0);
    scenes.setVariable("playCount", scenes.getVariable("playCount").get<int>() + 1);
    EXPECT_EQ(scenes.getVariable("playCount"), 1);
    scenes.data().set("filter", std::string("on"));
    EXPECT_EQ(*scenes.data().get<std::string>("filter"), "on");
}

TEST_F(SceneManagerTest, FadedOverlayStillRunsWillInsideTheCallAndFadesOutOnHide) {
    scenes.gotoScene("scenes.a");
    frame();
    take();
    scenes.showOverlay("overlays.o", {.effect = "fade", .time = 300});
    EXPECT_EQ(take(), (Log{"overlays.o:create parent=scenes.a", "overlays.o:show:will parent=scenes.a"}));
    Ref<Group> v = scenes.getScene("overlays.o")->view();
    // An overlay has no old view to fade out first, so the whole 300 ms go to fading in and 150 ms
    // gives alpha 0.5.
    engine.advance(150);
    EXPECT_NEAR(v->alpha, 0.5, 0.06);
    engine.advance(170);
    EXPECT_EQ(take(), (Log{"overlays.o:show:did parent=scenes.a"}));

    scenes.hideOverlay("fade", 200);
    EXPECT_EQ(take(), (Log{"overlays.o:hide:will parent=scenes.a"}));
    EXPECT_EQ(scenes.overlaySceneName(), "overlays.o");  // until its hide "did"
    engine.advance(220);
    EXPECT_EQ(take(), (Log{"overlays.o:hide:did parent=scenes.a"}));
    EXPECT_EQ(scenes.overlaySceneName(), "");
    EXPECT_FALSE(v->isVisible);
}

// The overlay itself can become the next scene: hidden as an overlay first, then shown plainly.
TEST_F(SceneManagerTest, ChangeToTheSceneThatIsTheOverlay) {
    scenes.gotoScene("scenes.a");
    scenes.showOverlay("overlays.o");
    frame();
    take();
    scenes.gotoScene("overlays.o");
    frame();
    // The second show has no "create" and no parent: the loaded scene is reused, now as an
    // ordinary one.
    EXPECT_EQ(take(), (Log{"overlays.o:hide:will parent=scenes.a", "overlays.o:hide:did parent=scenes.a",
                           "scenes.a:hide:will", "scenes.a:hide:did", "overlays.o:show:will", "overlays.o:show:did"}));
    EXPECT_FALSE(scenes.getScene("overlays.o")->isOverlay());
    EXPECT_TRUE(scenes.getScene("overlays.o")->view()->isVisible);
    EXPECT_EQ(scenes.currentSceneName(), "overlays.o");
}
