// Ending 5: the fish grilled on the burning brazier draws the bear out of the snow, and the
// heroine into the lake.
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/yukiyama/snow_art.h"
#include "game/stages/yukiyama/snow_endings.h"
#include "game/stages/yukiyama/snow_layer.h"
#include "game/stages/yukiyama/snow_timings.h"
#include "game/stages/yukiyama/yukiyama_scene.h"

namespace game::yukiyama {

namespace {

// Times of the scrolls that follow the action; the bear's walk gets twice as long as the other
// two.
constexpr double kSmokeScroll = 1000, kBearWalkScroll = 2000, kFleeScroll = 1000;

// The skeleton leads and the view follows it: to kSmokeView when the smoke appears, to the centre
// screen while the bear walks, and to the right screen for the flight. Each event sets off its own
// sound or scroll, so a changed animation keeps them in step as long as the event names stay the
// same.
void hangFish(SnowLayer& l, const SkeloAnimationPtr& fish) {
    SnowLayer* p = &l;
    const StageVisit& v = l.visit();
    kit::onSkeletonEvent(fish, v, "sakana_yakeru", [p] { p->motions().se("se/78tako.mp3"); });
    kit::onSkeletonEvent(fish, v, "appear_kemuri", [p] {
        p->scrollTo(kSmokeView, kSmokeScroll);
        p->motions().se("se/47tobu.mp3");
    });
    kit::onSkeletonEvent(fish, v, "bear_appear", [p] {
        p->motions().bgm("bgm/16sippai.mp3", static_cast<int>(kBigSceneMusicFade));
        p->motions().se("se/22yukihoru.mp3");
    });
    kit::onSkeletonEvent(fish, v, "fukidashi", [p] { p->motions().se("se/69noboru.mp3"); });
    kit::onSkeletonEvent(fish, v, "kunkun", [p] { p->motions().se("se/69noboru.mp3"); });
    kit::onSkeletonEvent(fish, v, "step", [p] { p->motions().se("se/22yukihoru.mp3"); });
    kit::onSkeletonEvent(fish, v, "odoroku", [p] { p->motions().se("se/111odoroita.mp3"); });
    kit::onSkeletonEvent(fish, v, "bear_walk", [p] { p->scrollTo(kCentreScreen, kBearWalkScroll); });
    kit::onSkeletonEvent(fish, v, "ikeniochiru", [p] {
        p->shake(10, 10);
        p->motions().se("se/8hunmer.mp3");
    });
    kit::onSkeletonEvent(fish, v, "nigeru", [p] {
        p->scrollTo(kRightScreen, kFleeScroll);
        p->motions().se("se/107zitabata.mp3");
    });
    // This ending has no cover and no further layer, so its completion stops the skeleton, gives
    // taps back and closes the ending in one go.
    kit::onSkeletonComplete(fish, v, [p](const std::string&) {
        if (auto s = p->skelo(skel::sakanaYaku)) s->stopAnimation();
        p->tapsOn();
        p->scene().endEnding();
    });
}

} // namespace

// Starts ending 5, in play and in its replay alike. The view begins on the centre screen, and the
// listeners of hangFish move it from there.
void showSaknayaku(SnowLayer& l) {
    beginEnding(l, 5);
    endingScroll(l, kCentreScreen);
    // The dog's timer is paused here, where ending 4 cancels it.
    l.motions().pauseTimer(timer::dogIdles);
    // These five groups are hidden before the skeleton starts, so their still pictures are not
    // seen beside the animated scene. The other groups, the brazier's among them, are left as they
    // are.
    for (const char* k : {key::kanojo, key::buruzou, key::bear, key::fish, key::snowOfBear}) l.group(k).hide();
    auto fish = l.skelo(skel::sakanaYaku);
    hangFish(l, fish);
    fish->startAnimation();
}

} // namespace game::yukiyama
