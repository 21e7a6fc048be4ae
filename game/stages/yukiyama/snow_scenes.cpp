/*
 * Plays the timed scenes that follow a tap or drop, either as a list of delayed steps or as a
 * skeleton animation with a completion listener. The caller has normally checked the rules and
 * updated the item bar; the scene blocks taps where needed, shows its pictures and gives control
 * back at the end. Fire, snow count and fish are read from the shared puzzle state, so `useMatch`
 * can pick up whatever was put on the brazier before it was lit.
 */
#include "game/stages/yukiyama/snow_scenes.h"

#include "game/modu/timer_additions.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/yukiyama/snow_art.h"
#include "game/stages/yukiyama/snow_layer.h"
#include "game/stages/yukiyama/snow_timings.h"
#include "game/stages/yukiyama/yukiyama_scene.h"

#include <string>
#include <vector>

namespace game::yukiyama {

namespace {

const char* const kBallGroups[] = {key::yukidama1, key::yukidama2, key::yukidama3};

// Each step's function passes through the visit's guard and the timers are kept with the visit,
// because the steps hold a reference to the layer. A step's delay counts from the step before it,
// not from the start of the list.
void runSteps(SnowLayer& l, std::vector<Step> steps) {
    for (auto& step : steps) step.func = l.visit().guard(std::move(step.func));
    game::timer::performSequentially(steps, l.visit().timers());
}

// `onNabe` is set when a ball is taken, not when it is dropped. A ball still in the bar is hidden
// on the stage anyway, and one never taken stays where it lies.
void hideTakenBalls(SnowLayer& l) {
    for (int i = 0; i < 3; ++i)
        if (l.state().onNabe[i]) l.group(kBallGroups[i]).hide();
}

// The steam skeleton, shown (a skeleton of the stage is always there once built).
SkeloAnimationPtr shownSteam(SnowLayer& l) {
    auto s = l.skelo(skel::yuge);
    s->show();
    return s;
}

} // namespace

// The idle dog gives way to the digging skeleton and its loop pauses, so that only one dog is
// seen. The skeleton must already lie in the group whose coordinates x and y use. `onComplete`
// runs last, after the idle loop has resumed; callers use it to turn taps on and reveal what was
// dug up.
void horuBuruzou(SnowLayer& l, double x, double y, int muki, std::function<void()> onComplete) {
    l.motions().pauseTimer(timer::dogIdles);
    l.group(key::buruzou).hide();
    auto dog = l.skelo(skel::buruzou);
    if (!dog) return;
    auto g = dog->group();
    g->x = x;
    g->y = y;
    g->xScale = muki;
    SnowLayer* layer = &l;
    auto done = l.visit().guard(std::move(onComplete));
    kit::onSkeletonComplete(dog, l.visit(), [layer, done](const std::string&) {
        if (auto s = layer->skelo(skel::buruzou)) {
            s->group()->isVisible = false;
            s->stopAnimation();
        }
        layer->motions().resumeTimer(timer::dogIdles);
        done();
    });
    dog->changeAnimation("buruzou_holu", false);
    l.motions().se("se/22yukihoru.mp3", {.loops = 1});
}

// Lights the brazier, then reacts to what is on it: a fish decides ending 5, three balls boil, one
// or two melt, and an empty brazier or pot just burns on. `isFire` stays set, so balls dropped
// later take their own path in `dropBall`.
void useMatch(SnowLayer& l) {
    auto& m = l.motions();
    auto& s = l.state();
    m.cycle(l.group(key::hibati), timer::fireBurns, kFireFrame, 0, std::string("fire_in"));
    m.cycle(l.group(key::hibatiSmoke), timer::smokeRises, kSmokeFrame, 0, std::string("kemuri"));
    l.groups().show(key::hibatiHikari, "hibati_hikari");
    m.loop(l.object(key::hibatiHikari), {.alpha = 0.7, .time = kFireGlow, .iterations = 0});
    s.isFire = true;
    m.se("se/66tsuri.mp3");
    if (s.setFish) {
        l.pauseWalk();
        l.decide(5);
    } else if (s.yukiBallNum == 3) {
        oyuHuttoProcess(l);
    } else if (s.yukiBallNum > 0) {
        meltSnowballs(l);
    }
}

// The count is read when the delay ends, not when the ball lands. If a second ball follows during
// the wait, both timers show the picture for 2.
void meltSnowballs(SnowLayer& l) {
    l.motions().later(kBallMelts, [&l] {
        hideTakenBalls(l);
        l.groups().show(key::oyu, "oyu_in_the_nabe_" + std::to_string(l.state().yukiBallNum));
        shownSteam(l)->changeAnimation("yukidama_nabe", false);
    });
}

// Hung once while the layer is built, since the steam skeleton is reused. The looping steam of the
// boiling pot is taken down in `tapPotOnBrazier` when the pot is lifted.
void hangSteam(SnowLayer& l) {
    SnowLayer* layer = &l;
    kit::onSkeletonEvent(l.skelo(skel::yuge), l.visit(), "yukidama_yuge_kieta", [layer] {
        if (auto s = layer->skelo(skel::yuge)) {
            s->stopAnimation();
            s->group()->isVisible = false;
        }
    });
}

void useHuttoOyu(SnowLayer& l) {
    if (l.state().onLake) return l.decide(1);
    // Set before `decide`, because in a replay the ending can start inside that call.
    l.slideBy = SlideBy::HotWater;
    l.decide(2);
}

void getYukidamaOnHouseProcess(SnowLayer& l) {
    runSteps(l, {
        {"はしごを登る", 0, [&l] {
             l.tapsOff();
             l.pauseWalk();
             l.groups().show(key::kanojo, "noboru");
         }},
        {"雪玉ゲット", kClimb, [&l] {
             l.tapsOn();
             l.group(key::yukidama1).hide();
             l.state().onNabe[0] = true;
             l.intoBar("yukiBall1");
             // The ball's group moves to the pot's place in the layers, so that `dropBall` can
             // later show "nabe_1" from there. Only the roof's ball needs this move.
             l.group(key::yukidama1Nabe).group()->insert(l.group(key::yukidama1).group());
             l.resumeWalk();
         }},
    });
}

void oyuOkuProcess(SnowLayer& l) {
    runSteps(l, {
        {"お湯を置く", 0, [&l] {
             l.tapsOff();
             l.pauseWalk();
             l.scrollTo(kBrazierView);
             l.groups().show(key::oyu, "on_the_hibachi");
             l.groups().show(key::kanojo, "oku_normal");
         }},
        {"元に戻す", kPotDown, [&l] {
             l.tapsOn();
             l.resumeWalk();
         }},
    });
}

// Taps must stay off until the last step: fire and three balls already satisfy `tapPotOnBrazier`,
// which would otherwise hand out hot water before it boils. The last delay subtracts the scroll's,
// so the boiling comes kBoils after the start; with 500 and 2000, say, it would be 1500.
void oyuHuttoProcess(SnowLayer& l) {
    runSteps(l, {
        {"タップを止める", 0, [&l] { l.tapsOff(); }},
        {"スクロール", kBoilScroll, [&l] { l.scrollTo(kBrazierView); }},
        {"お湯が沸騰する", kBoils - kBoilScroll, [&l] {
             for (const char* ball : kBallGroups) l.group(ball).hide();
             l.motions().se("se/78tako.mp3");
             shownSteam(l)->changeAnimation("hutto_nabe", true);
             l.groups().show(key::oyu, "oyu_in_the_nabe_3");
             l.tapsOn();
         }},
    });
}

void doriruProcess(SnowLayer& l) {
    runSteps(l, {
        {"ドリルで穴を空ける", 0, [&l] {
             l.tapsOff();
             l.scrollTo(kDrillView);
             l.pauseWalk();
             l.groups().show(key::kanojo, "ice_drill_1");
             l.motions().se("se/36doriru.mp3");
             // The hole appears when the shaking ends, not in the next step. `dropRod` tests that
             // very picture, so it is the picture that opens fishing.
             l.motions().shake(l.group(key::kanojo).group(), 100, 5, [&l] {
                 l.groups().show(key::kanojo, "ice_drill_2");
                 l.groups().show(key::doriruAna, "ice_drill_ana");
             });
         }},
        {"ドリルで穴を空ける", kDrillDone, [&l] {
             l.tapsOn();
             l.resumeWalk();
         }},
    });
}

// The delays are differences of times measured from the start, as in the boiling scene. Here no
// step turns the taps on again: the landing animation's completion does, and then the fish enters
// the bar, where the rod has left a slot.
void turizaoProcess(SnowLayer& l) {
    runSteps(l, {
        {"魚を釣る", 0, [&l] {
             l.tapsOff();
             l.pauseWalk();
             l.scrollTo(kFishingView);
             l.groups().show(key::kanojo, "ice_fishing_1");
             l.motions().later(kFishingPose, [&l] { l.groups().show(key::kanojo, "ice_fishing_2"); });
         }},
        {"何か釣れそう！", kFishBites, [&l] {
             l.motions().shake(l.group(key::kanojo).group(), 60, 2);
             l.motions().se("se/15rope.mp3");
         }},
        {"釣れた！！", kFishCaught - kFishBites, [&l] {
             l.motions().se("se/66tsuri.mp3");
             l.groups().show(key::kanojo, "ice_fishing_3");
         }},
        {"魚獲得", kFishLanded - kFishCaught, [&l] {
             l.groups().show(key::kanojo, "ice_fishing_4");
             l.motions().se("se/108happy.mp3");
             auto anim = l.skelo(skel::kanojo);
             kit::onSkeletonComplete(anim, l.visit(), [&l](const std::string&) {
                 l.tapsOn();
                 if (auto s = l.skelo(skel::kanojo)) {
                     s->stopAnimation();
                     s->group()->isVisible = false;
                 }
                 l.resumeWalk();
                 l.intoBar("fish");
             });
             anim->changeAnimation("turi_kakutoku", false);
         }},
    });
}

} // namespace game::yukiyama
