/*
 * Turns taps made with the hammer into blows, and the last tap on each spot into an ending. An
 * attempt checks the layer's flags, scrolls to the floor and counts; the final count removes the
 * tap area and hands over to the scene, while an earlier one plays a blow and returns to play.
 * During a blow taps are off and the look-about cycle is paused, and the way back must restore
 * both. Floor and wall blows take their timing from skeleton events, the pillar from timed steps.
 */
#include "game/stages/kareshi_sagasu/house_attempts.h"

#include "game/modu/timer_additions.h"
#include "game/stages/kareshi_sagasu/house_debris.h"
#include "game/stages/kareshi_sagasu/house_steps.h"
#include "game/stages/kareshi_sagasu/house_timings.h"
#include "game/stages/kareshi_sagasu/kareshi_sagasu_scene.h"
#include "game/stages/kareshi_sagasu/stage_layer.h"
#include "game/stages/kit/skeleton_listeners.h"

namespace game::kareshi_sagasu {

namespace {

// One blow on the floor: a skeleton of its own, zoomed in, that cracks the floor further.
void floorBlow(StageLayer& l, int count) {
    auto& m = l.motions();
    m.pauseTimer(step::lookAbout);
    l.group(key::hammer).hide();
    l.group(key::kanojo).hide();
    l.disableTap();
    // Registered with the visit, so the pause, the exit and the hide reach it as well.
    auto blow = l.loadSkeleton(floorBlowSkeleton());
    blow->show();
    // The animation starts when the zoom is done, by which time the listeners below are attached
    // and cannot miss its events.
    l.zoomIn(370, 720, [blow] { blow->startAnimation(); });
    const StageVisit& v = l.visit();
    kit::onSkeletonEvent(blow, v, "tataku", [&l, count] {
        l.groups().show(key::hibi, "hibi_" + std::to_string(count));
        l.shake(10, 10);
        garekiParapara(l);
        l.motions().se("se/32hunmer2.mp3");
    });
    std::weak_ptr<SkeloAnimation> weak = blow;
    kit::onSkeletonComplete(blow, v, [&l, weak](const std::string&) {
        auto done = weak.lock();
        if (done) done->stopAnimation();
        l.motions().resumeTimer(step::lookAbout);
        // Nothing here shows the heroine's group directly; that is left to the resumed look-about
        // cycle. The skeleton's last pose stays up for kBlowHideAfter meanwhile, so that the spot
        // is not left empty.
        l.visit().after(step::blowHide, kBlowHideAfter, [weak](const eng::TimerEvent&) {
            if (auto s = weak.lock()) s->group()->isVisible = false;
        });
        // Taps come back only after the zoom out, so a new blow cannot start while the view is
        // still moving.
        l.zoomOut(kBlowZoomOut, [&l] { l.enableTap(); });
    });
}

} // namespace

// Takes the tap even without the hammer, so it never passes on to another area.
bool floorAttempt(StageLayer& l) {
    auto& f = l.flags();
    if (!f.gotTonkachi) return true;
    l.scrollToFloor(kToFloorTime);
    // Tested before counting, unlike the other two attempts. From a count of 0, four taps show
    // hibi_1 to hibi_4, and the fifth starts the ending with the count still at 4.
    if (f.floorHibiCount == 4) {
        l.removeTapArea("yukaShippai");
        l.scene().finishEnding(2);
        return true;
    }
    floorBlow(l, ++f.floorHibiCount);
    return true;
}

// Needs both the hammer and a dog busy eating; until then the tap is passed on and nothing is
// counted.
bool pillarAttempt(StageLayer& l) {
    auto& f = l.flags();
    if (!f.gotTonkachi || !f.isEating) return false;
    // Counted before the test, so taps one and two are blows and the third is the ending.
    const int count = ++f.pillarHibiCount;
    l.scrollToFloor(kToFloorTime);
    if (count == 3) {
        l.removeTapArea("hashiraKuzusu");
        l.scene().finishEnding(4);
        return true;
    }
    auto& m = l.motions();
    m.pauseTimer(step::lookAbout);
    // The constants are moments from the first step, turned into waits by subtraction: the hit
    // falls at kPillarHit and the return at kPillarBack.
    const std::vector<Step> steps = {
        {step::zoomIn, 0, [&l] {
             l.disableTap();
             l.zoomIn(370, 467);
             l.groups().show(key::kanojo, "tataku_hashira_1");
         }},
        {step::hitPillar, kPillarSwing, [&l] {
             l.groups().show(key::kanojo, "tataku_hashira_1");
             l.motions().later(kSwingSecond, [&l] { l.groups().show(key::kanojo, "tataku_hashira_2"); });
         }},
        {step::pillarHit, kPillarHit - kPillarSwing, [&l, count] {
             // The count is 1 or 2 here, since 3 has already left for the ending. The first hit
             // brings down grit, the second the larger fragments.
             l.motions().se("se/32hunmer2.mp3");
             l.shake(10, 10);
             hashiraHahen(l);
             count == 1 ? garekiParapara(l) : garekiHahen(l);
         }},
        {step::backAgain, kPillarBack - kPillarHit, [&l] {
             l.zoomOut(kPillarZoomOut, [&l] { l.enableTap(); });
             l.motions().resumeTimer(step::lookAbout);
         }},
    };
    timer::performSequentially(steps, l.visit().timers());
    return true;
}

// The factors build up on the picture itself: from scale 1, growing by 1.2 and then by 1.5 gives
// 1.8. Nothing here sets the scale back.
void growCrack(StageLayer& l, double factor) {
    auto crack = l.picture(key::poster, "hibi");
    crack->xScale *= factor;
    crack->yScale *= factor;
}

bool wallCrackAttempt(StageLayer& l) {
    auto& f = l.flags();
    if (!f.posterDropped || !f.gotTonkachi) return false;
    l.scrollToFloor(kToFloorTime);
    auto poster = l.skelo(skel::posterKanojo);
    const StageVisit& v = l.visit();
    std::weak_ptr<SkeloAnimation> weak = poster;
    // Attached before the count is tested, so the raised hammer also trembles on the third tap,
    // whose swing the ending plays without adding this listener itself.
    kit::onSkeletonEvent(poster, v, "huriageru", [&l, weak] {
        if (auto s = weak.lock()) l.motions().shake(s->group(), 30, 3);
    });
    const int count = ++f.posterHibiCount;
    if (count == 3) {
        l.removeTapArea("hibiArea");
        l.scene().finishEnding(3);
        return true;
    }
    auto& m = l.motions();
    // Reached only by the first two taps; the completion listener below turns taps on again.
    l.disableTap();
    m.pauseTimer(step::lookAbout);
    l.group(key::kanojo).hide();
    poster->changeAnimation("animation", false);
    l.zoomIn(300, 480);
    kit::onSkeletonEvent(poster, v, "tataku", [&l, count] {
        l.motions().se("se/32hunmer2.mp3");
        l.shake(15, 8);
        if (count == 1) {
            garekiParapara(l);
            growCrack(l, kCrackGrowFirst);
        } else {
            garekiHahen(l);
            growCrack(l, kCrackGrowSecond);
        }
    });
    kit::onSkeletonComplete(poster, v, [&l, weak](const std::string&) {
        l.zoomOut(kWallZoomOut, [&l] { l.enableTap(); });
        if (auto s = weak.lock()) s->stopAnimation();
        l.visit().after(step::posterHide, kPosterSkeletonHide, [weak](const eng::TimerEvent&) {
            if (auto s = weak.lock()) s->group()->isVisible = false;
        });
        l.motions().resumeTimer(step::lookAbout);
    });
    return true;
}

} // namespace game::kareshi_sagasu
