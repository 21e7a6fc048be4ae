// After the sky: the landing beside the sleeping dog, the dog's scene at a tap, and the rice
// cracker that wakes him for the ride.
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/timer_additions.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/mario/mario_scene.h"
#include "game/stages/mario/town.h"
#include "game/stages/mario/town_art.h"
#include "game/stages/mario/town_timings.h"

namespace game::mario {

// Entered from SkyLayer::land once the road layer is visible again. Taps stay blocked from here
// until the "chakuchi" animation completes, so the dog can't be woken during the landing.
void Town::showAfterSky() {
    moveRoad(kLandingX, 0, false);
    group(key::kareshi)->isVisible = false;
    startLeaves();
    auto landing = scene_.loadSkeleton(skel::chakuchi, kanojoLayer_);
    blockTaps();
    auto& dog = group(key::buruzou);
    dog->isVisible = true;
    m_.cycle(dog, timer::dogSleeps, kDogEvery, 0, std::string("normal"));
    // The target is worked out when the event fires, from where the layer stands then: a layer at
    // x 0 goes to -kLandingRun, and the completion below moves it right again by kLandingBack.
    kit::onSkeletonEvent(landing, visit_, "run_start", [this] {
        m_.to(layer_, {.x = layer_->x - kLandingRun, .time = kLandingRunTime});
    });
    hangSounds(landing, {{"sound_chacuchi", "se/122kpunchi.mp3"},
                         {"sound_nigeru", "se/42nigeru.mp3"},
                         {"sound_jump", "se/1jump.mp3"},
                         {"sound_gake_kiwa", "se/72house2.mp3"}});
    kit::onSkeletonComplete(landing, visit_, [this](const std::string& name) {
        if (name != "chakuchi") return;
        m_.to(layer_, {.x = layer_->x + kLandingBack, .time = kLandingBackTime});
        // The landing skeleton is stopped and hidden, and the heroine's picture group takes her
        // place; tapDog later draws its poses on that group.
        if (auto s = scene_.skelo(skel::chakuchi)) {
            s->stopAnimation();
            s->group()->isVisible = false;
        }
        auto& heroine = group(key::kanojo);
        heroine->isVisible = true;
        m_.cycle(heroine, timer::kanojoWorries, kWakeEvery, 0, Names{"dousiyou_a", "dousiyou_b"});
        passTaps();
    });
    landing->startAnimation();
}

// Tapped again, the dog's scene plays again; taps wait meanwhile.
void Town::tapDog() {
    // Each delay counts from the step before, while the constants count from the tap, hence the
    // differences. If kDogWakes were 2000 and kDogHungry 5000, the hungry step would wait 3000
    // after the waking one.
    std::vector<Step> steps = {
        {timer::wakeDog, 0, [this] {
             blockTaps();
             // Paused, not cancelled, because the last step resumes both cycles; meanwhile the
             // scene's own pictures would be overwritten by their ticks.
             m_.pauseTimer(timer::kanojoWorries);
             m_.pauseTimer(timer::dogSleeps);
             m_.cycle(group(key::kanojo), timer::wakePictures, kWakeEvery, kWakePictures,
                      Names{"1_okosu_a", "2_okosu_b"});
             m_.se("se/45hotping.mp3");
             groups_.show(key::buruzou, "nemui");
         }},
        {timer::dogWakes, kDogWakes, [this] {
             // The waking cycle has to end before the single picture is shown, or its next tick
             // would replace it.
             visit_.cancelTimer(timer::wakePictures);
             groups_.show(key::kanojo, "3_issyoni_ikouyo");
             groups_.show(key::buruzou, "okosareta");
             m_.se("se/69noboru.mp3");
         }},
        {timer::dogHungry, kDogHungry - kDogWakes, [this] {
             auto& balloon = group(key::hukidashi);
             balloon->isVisible = true;
             m_.cycle(balloon, timer::balloon, kBalloonEvery, kBalloonPictures, std::string("gohan_hukidashi"));
             groups_.show(key::buruzou, "onaka_suita");
         }},
        {timer::dogDone, kDogDone - kDogHungry, [this] {
             group(key::hukidashi)->isVisible = false;
             visit_.cancelTimer(timer::balloon);
             passTaps();
             m_.resumeTimer(timer::kanojoWorries);
             m_.resumeTimer(timer::dogSleeps);
             m_.se("se/45hotping.mp3");
         }},
    };
    for (auto& step : steps) step.func = visit_.guard(std::move(step.func));
    game::timer::performSequentially(steps, visit_.timers());
}

// False means the drop missed the dog and nothing has changed; a hit goes straight to ending 1.
bool Town::dropSenbei(const eng::DisplayObject& item) {
    if (!buruzouArea_.takes(item)) return false;
    scene_.finishEnding(1);
    return true;
}

} // namespace game::mario
