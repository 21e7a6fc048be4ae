/*
 * Checks the transition functions that wrap the engine's tweens: they fill in a tag, guard against
 * objects that are gone, build the parabola movement and apply shortening. The functions take
 * their options by reference and write the tag and the shortened times back, so the tests read the
 * result from the same TweenParams they passed in. What really runs is checked through the
 * engine's own tweens, by handle, by count or by cancelling a tag.
 */
#include "engine/core/error_route.h"
#include "engine/scene/scene_manager.h"
#include "game/modu/timer_additions.h"
#include "game/modu/transition.h"
#include "modu_fixture.h"

#include <cmath>

namespace {

using modu_test::ModuTest;
using namespace game;

class TransitionTest : public ModuTest {
protected:
    TransitionTest() {
        // The lambda reads the scene member at each call, so a test can change the current scene's
        // name by assigning to it.
        host.app().modu.sceneName = [this] { return scene; };
        box = host.engine().display().newRect({}, 100, 200, 10, 10);
    }
    eng::Tweens& tweens() { return host.engine().tweens(); }

    std::string scene = "scenes.mario";
    eng::Ref<eng::Rect> box;
};

TEST_F(TransitionTest, UntaggedTweensCarryTheCurrentSceneAndExplicitTagsStay) {
    eng::TweenParams p;
    p.x = 300;
    transition::to(box, p);
    EXPECT_EQ(p.tag, "scenes.mario");  // written into the caller's options

    eng::TweenParams own;
    own.alpha = 0;
    own.tag = "park_transition";
    transition::fadeOut(box, own);
    EXPECT_EQ(own.tag, "park_transition");

    // Cancelling the scene's tweens by its name stops the first only.
    EXPECT_EQ(tweens().cancelTag("scenes.mario"), 1);
    EXPECT_EQ(tweens().cancelTag("park_transition"), 1);
}

TEST_F(TransitionTest, EveryOperationTagsAndGuards) {
    using Op = eng::TweenHandle (*)(eng::Ref<eng::DisplayObject>, eng::TweenParams&);
    for (Op op : {Op(&transition::to), Op(&transition::from), Op(&transition::fadeIn), Op(&transition::fadeOut),
                  Op(&transition::moveTo), Op(&transition::moveBy), Op(&transition::scaleTo), Op(&transition::scaleBy),
                  Op(&transition::blink)}) {
        eng::TweenParams p;
        p.x = 1;
        EXPECT_TRUE(tweens().isActive(op(box, p)));
        EXPECT_EQ(p.tag, "scenes.mario");
        eng::TweenParams q;
        EXPECT_THROW(
            {
                try {
                    // An empty reference must throw in this debug setup. The inner catch checks
                    // the message and throws again, so that EXPECT_THROW still sees the exception
                    // and its type.
                    op(eng::Ref<eng::DisplayObject>{}, q);
                } catch (const eng::ScriptError& e) {
                    EXPECT_STREQ(e.what(), "Error: transitionで動かすオブジェクトが存在しません");
                    throw;
                }
            },
            eng::ScriptError);
    }
}

// With isDebug off, an object already taken off the display gives an invalid handle instead of an
// exception, and no tween is started.
TEST_F(TransitionTest, ReleaseBuildSkipsMissingObjects) {
    host.app().buildFlags.isDebug = false;
    auto gone = host.engine().display().newRect({}, 0, 0, 1, 1);
    gone->removeSelf();
    eng::TweenParams p;
    p.x = 5;
    EXPECT_FALSE(transition::to(gone, p).valid());
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TransitionTest, ParabolaMovesAcrossLinearlyAndUpThenBack) {
    scene = "";
    eng::TweenParams p;
    p.x = 300;  // from 100
    p.y = 0;    // peak; back to 200 at the end
    p.time = 1000;
    p.transition = easing::parabola;
    bool completed = false;
    p.onComplete = [&](eng::Ref<eng::DisplayObject>) { completed = true; };
    transition::to(box, p);
    EXPECT_TRUE(p.tag.starts_with("parabola_"));

    struct Sample {
        double ms, x, y;
    };
    double t = 0;
    // x goes evenly from 100 to 300. y follows a quarter sine up to the peak in the first half and
    // falls back along 1 - cos in the second, so at 250 and 750 ms it is about 58.6 both times.
    for (Sample s : {Sample{250, 150, 200 - 200 * std::sin(M_PI / 4)}, Sample{500, 200, 0},
                     Sample{750, 250, 200 * (1 - std::cos(M_PI / 4))}, Sample{1000, 300, 200}}) {
        // advance() takes a step, not a point in time, so the time already spent is subtracted.
        host.advance(s.ms - t);
        t = s.ms;
        // The tolerances allow about one 16.7 ms frame of lag: x moves 0.2 per ms, some 3.3 in a
        // frame, and y up to about 7.4 at the sampled points.
        EXPECT_NEAR(box->x, s.x, 5) << s.ms;
        EXPECT_NEAR(box->y, s.y, 8) << s.ms;
    }
    host.advance(50);
    EXPECT_TRUE(completed);
    EXPECT_DOUBLE_EQ(box->y, 200);
}

TEST_F(TransitionTest, ParabolaTagsAreUniqueWithinOneFrame) {
    eng::TweenParams a, b;
    a.x = b.x = 10;
    a.y = b.y = 10;
    a.transition = b.transition = easing::parabola;
    transition::to(box, a);
    transition::to(box, b);
    EXPECT_NE(a.tag, b.tag);
    // One parabola runs as three tweens under a single tag, so cancelling the first tag stops 3
    // and leaves those of the second movement alone.
    EXPECT_EQ(tweens().cancelTag(a.tag), 3);
}

// The flag alone changes nothing; shortening starts with installShortening(). From then on to()
// and from() halve the time, 400 to 200 and 1000 to 500, and to() is seen to halve the delay as
// well, 200 to 100. fadeOut() keeps its 1000.
TEST_F(TransitionTest, ShorteningHalvesToAndFromButNotFades) {
    host.app().buildFlags.shorteningAnim = true;
    eng::TweenParams early;
    early.x = 200;
    early.time = 1000;
    transition::to(box, early);
    EXPECT_DOUBLE_EQ(early.time, 1000);  // not yet installed

    game::timer::installShortening();
    eng::TweenParams back;
    back.x = 100;
    back.time = 400;
    transition::from(box, back);
    EXPECT_DOUBLE_EQ(back.time, 200);
    eng::TweenParams move;
    move.x = 200;
    move.time = 1000;
    move.delay = 200;
    transition::to(box, move);
    EXPECT_DOUBLE_EQ(move.time, 500);
    EXPECT_DOUBLE_EQ(move.delay, 100);
    eng::TweenParams fade;
    fade.time = 1000;
    transition::fadeOut(box, fade);
    EXPECT_DOUBLE_EQ(fade.time, 1000);
}

} // namespace

namespace {

// Uses a real composer instead of the fixture's replaced sceneName, so the default name lookup is
// what gets tested. With an overlay open the tag must still name the scene below it, or cancelling
// by the scene's name would miss tweens started meanwhile.
TEST(TransitionSceneTest, TheDefaultTagIsTheSceneBeneathAnOverlay) {
    test::TestHost host(test::TestHostOptions{"", std::nullopt, modu_test::debugFlags()});
    auto& composer = host.app().composer();
    for (const char* name : {"scenes.mario", "overlays.result"})
        composer.registerScene(name, [] { return std::make_unique<eng::Scene>(); });
    composer.gotoScene("scenes.mario");
    // Gives the scene change time to take place before the overlay is shown on top of it.
    host.advance(100);
    composer.showOverlay("overlays.result");
    auto box = host.engine().display().newRect({}, 0, 0, 10, 10);
    eng::TweenParams p;
    p.x = 10;
    game::transition::to(box, p);
    EXPECT_EQ(p.tag, "scenes.mario");
}

} // namespace
