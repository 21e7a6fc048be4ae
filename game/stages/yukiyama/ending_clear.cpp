// Ending 1: the hot water poured on the snowman from the ladder over the lake; the fireplace
// scene (end_layers) and the last scene in the snow follow, each behind a fade cover.
#include "game/app.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/yukiyama/end_layers.h"
#include "game/stages/yukiyama/snow_art.h"
#include "game/stages/yukiyama/snow_endings.h"
#include "game/stages/yukiyama/snow_layer.h"
#include "game/stages/yukiyama/snow_timings.h"
#include "game/stages/yukiyama/yukiyama_scene.h"

namespace game::yukiyama {

namespace {

// Point in the stage layer that zoomIn is aimed at once the shake of the last scene is over.
constexpr double kZoomX = 290, kZoomY = 620;

// Hangs the sounds and the scroll of the pouring on the skeleton's own events, so their timing
// lies in the animation data and not in timers here. The lambdas keep a plain pointer to the
// layer, which therefore has to outlive the listeners.
void hangPouring(SnowLayer& l, const SkeloAnimationPtr& pour) {
    SnowLayer* p = &l;
    kit::onSkeletonEvent(pour, l.visit(), "hashigo_aruku", [p] { p->motions().se("se/69noboru.mp3", {.loops = 1}); });
    kit::onSkeletonEvent(pour, l.visit(), "tokeru", [p] { p->motions().se("se/78tako.mp3"); });
    kit::onSkeletonEvent(pour, l.visit(), "odoroita", [p] { p->motions().se("se/111odoroita.mp3"); });
    kit::onSkeletonEvent(pour, l.visit(), "oyu_bukkake", [p] {
        p->motions().bgm("bgm/3end.mp3");
        p->motions().se("se/17tobikomi.mp3");
    });
    kit::onSkeletonEvent(pour, l.visit(), "go_left", [p] {
        p->motions().se("se/53hashiru.mp3", {.loops = 1});
        if (auto view = p->scrollView()) view->scrollTo("left", kGoLeftScroll);
    });
    // The pouring skeleton is stopped at black rather than here, so its last pose stays in view
    // while the cover fades in. The fireplace layer is shown in the same step, still hidden by the
    // cover.
    kit::onSkeletonComplete(pour, l.visit(), [p](const std::string&) {
        auto* scene = &p->scene();
        showFadeBlackCover(*scene, [scene] {
            if (auto s = scene->skelo(skel::oyuKakeru)) s->stopAnimation();
            if (auto* danro = scene->danro()) danro->show();
        });
    });
}

// Like hangPouring, but its completion closes the ending directly, with no cover and no further
// layer.
void hangLastScene(SnowLayer& l, const SkeloAnimationPtr& last) {
    SnowLayer* p = &l;
    kit::onSkeletonEvent(last, l.visit(), "hasiru", [p] { p->motions().se("se/53hashiru.mp3"); });
    kit::onSkeletonEvent(last, l.visit(), "jump", [p] { p->motions().se("se/1jump.mp3"); });
    kit::onSkeletonEvent(last, l.visit(), "kusyami", [p] { p->motions().se("se/120kusyami.mp3"); });
    kit::onSkeletonEvent(last, l.visit(), "siri_hiyasu", [p] {
        p->motions().se("se/78tako.mp3");
        // The zoom is handed to shake as its callback, not started beside it, so the two effects
        // on the layer follow one another.
        p->shake(15, 15, [p] { app().animation.zoomIn({.group = p->layer(), .x = kZoomX, .y = kZoomY, .time = kZoom}); });
    });
    // Taps come back and the skeleton stops before endEnding, which is the last call because it
    // passes control to the scene.
    kit::onSkeletonComplete(last, l.visit(), [p](const std::string&) {
        p->tapsOn();
        if (auto s = p->skelo(skel::osiriHiyasu)) s->stopAnimation();
        p->scene().endEnding();
    });
}

} // namespace

// Starts ending 1. The walk timer is cancelled before the two picture groups are hidden, so no
// pending walk acts on the heroine while the skeleton plays. The listeners are hung before
// startAnimation so that an event on the first frame is heard too.
void startClearEnding(SnowLayer& l) {
    endingScroll(l, kRightScreen);
    l.visit().cancelTimer(timer::kanojoWalks);
    beginEnding(l, 1);
    l.group(key::kanojo).hide();
    l.group(key::kareshi).hide();
    auto pour = l.skelo(skel::oyuKakeru);
    hangPouring(l, pour);
    pour->startAnimation();
}

void showOsiriHiyasu(SnowLayer& l) {
    l.group(key::bear).hide();
    l.group(key::snowOfBear).hide();
    // The frontmost group is the last but one in stageSetting, so the skeleton stands above every
    // picture group and only the snow layer's group lies over it.
    l.putInto(skel::osiriHiyasu, key::frontmost);
    auto last = l.skelo(skel::osiriHiyasu);
    last->group()->x = kContentCentreX;
    last->group()->y = CENTER_Y;
    hangLastScene(l, last);
    SnowLayer* p = &l;
    // The skeleton waits in place for kOsiriDelay before it moves. It is looked up again by name
    // when the timer fires, and a missing one is passed over.
    l.visit().after(timer::osiriHiyasu, kOsiriDelay, [p](const eng::TimerEvent&) {
        if (auto s = p->skelo(skel::osiriHiyasu)) s->startAnimation();
    });
}

} // namespace game::yukiyama
