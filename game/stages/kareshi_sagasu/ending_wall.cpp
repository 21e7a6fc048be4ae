// Ending 3: the heroine breaks the wall behind the poster; the wall falls and the residents come.
#include "game/stages/kareshi_sagasu/house_endings.h"

#include "game/modu/timer_additions.h"
#include "game/stages/kareshi_sagasu/house_attempts.h"
#include "game/stages/kareshi_sagasu/house_debris.h"
#include "game/stages/kareshi_sagasu/house_steps.h"
#include "game/stages/kareshi_sagasu/house_timings.h"
#include "game/stages/kareshi_sagasu/kareshi_sagasu_scene.h"
#include "game/stages/kareshi_sagasu/stage_layer.h"
#include "game/stages/kit/skeleton_listeners.h"

namespace game::kareshi_sagasu {

namespace {

// The wall comes down and the dog starts up, at or away from its food.
void wallFalls(StageLayer& l, const std::weak_ptr<SkeloAnimation>& poster) {
    auto& m = l.motions();
    // The skeleton has stood in for the heroine since the blow began. It is hidden before her
    // group shows a picture again, or she would be seen twice.
    if (auto s = poster.lock()) s->group()->isVisible = false;
    l.groups().show(key::kanojo, "bikkuri_kabe");
    // The dog is either eating or asleep, and each state has its own running cycle. The matching
    // one has to stop first, or its next frame would replace the startled picture.
    if (l.flags().isEating) {
        l.visit().cancelTimer(step::dogEats);
        l.groups().show(key::buruzou, "bikkuri_esa_1");
    } else {
        m.pauseTimer(step::dogSleeps);
        l.groups().show(key::buruzou, "bikkuri_1");
    }
    l.layEndingBackground("bg_1_taoreru_1.png");
    l.group(key::poster).hide();
    // Both delays count from this moment, not from each other, so the three pictures of the
    // falling wall are evenly spaced.
    l.visit().after(step::wallFalls2, kWallPictureEvery,
                    [&l](const eng::TimerEvent&) { l.layEndingBackground("bg_1_taoreru_2.png"); });
    l.visit().after(step::wallFalls3, 2 * kWallPictureEvery,
                    [&l](const eng::TimerEvent&) { l.layEndingBackground("bg_1_taoreru_3.png"); });
    m.bgm("bgm/16sippai.mp3", 500);
}

void residentsCome(StageLayer& l) {
    auto& m = l.motions();
    m.se("se/103people.mp3");
    l.groups().show(key::juunin, "normal");
    m.cycle(l.group(key::kanojo), step::apologise, kApologyEvery, 0, std::string("ayamaru"));
    // Played once by hand because the timer below first sounds after a full interval.
    m.se("se/69noboru.mp3");
    m.every(step::apologySound, kApologyEvery, [&l](int) { l.motions().se("se/69noboru.mp3"); });
}

// Times count from the poster skeleton's completion.
std::vector<Step> afterBlow(StageLayer& l, const std::weak_ptr<SkeloAnimation>& poster) {
    // The waits are differences between moments, so they add up to the constants themselves: the
    // residents come at kWallStep5 and the exit at kWallExit. Changing one moment leaves the later
    // ones where they are.
    return {
        {step::untilShaking, 0, [&l] { l.zoomOut(kWallZoomOutEnd, [&l] { l.shake(100, 5); }); }},
        {step::untilShaking, kWallStep2, [&l, poster] { wallFalls(l, poster); }},
        {step::wallDown, kWallStep3 - kWallStep2, [&l] { l.motions().se("se/73kabe.mp3"); }},
        {step::untilTroubled, kWallStep4 - kWallStep3, [&l] {
             l.motions().se("se/106kiduku.mp3");
             l.groups().show(key::kanojo, "komaru");
             l.groups().show(key::buruzou, l.flags().isEating ? "komaru_esa_2" : "komaru_1");
         }},
        {step::untilResidents, kWallStep5 - kWallStep4, [&l] { residentsCome(l); }},
        {step::end, kWallExit - kWallStep5, [&l] { l.scene().endEnding(); }},
    };
}

} // namespace

// The skeleton sets the pace of the first half: its "tataku" event gives the blow, and its
// completion starts the timed steps of afterBlow. Nothing after the blow happens unless the
// animation runs to its end.
void playWallEnding(StageLayer& l) {
    l.scene().beginEnding(3);
    // In play the crack is already bare by now, but a replay comes here from the start state,
    // where the poster has not fallen.
    l.groups().show(key::poster, "hibi");
    l.group(key::hammer).hide();
    // Stops the look-about cycle from bringing the heroine's picture back while the skeleton
    // stands in for her.
    l.motions().pauseTimer(step::lookAbout);
    l.group(key::kanojo).hide();
    auto poster = l.skelo(skel::posterKanojo);
    poster->changeAnimation("animation", false);
    l.zoomIn(300, 480);
    const StageVisit& v = l.visit();
    // Tied to the skeleton's event and not to a timer, so sound, shake and crack stay with the
    // hammer even if the animation is retimed.
    kit::onSkeletonEvent(poster, v, "tataku", [&l] {
        auto& m = l.motions();
        m.se("se/32hunmer2.mp3");
        growCrack(l, kCrackGrowEnding);
        l.shake(15, 8);
        m.every(step::grit, kGritEvery, [&l](int) { garekiParapara(l); }, 3);
        m.every(step::fragments, kFragmentsEvery, [&l](int) { garekiHahen(l); }, 3);
        m.se("se/72house.mp3");
    });
    // The listener holds the skeleton weakly so that it does not keep it alive; each use locks it
    // and does nothing if it has gone.
    std::weak_ptr<SkeloAnimation> weak = poster;
    kit::onSkeletonComplete(poster, v, [&l, weak](const std::string&) {
        if (auto s = weak.lock()) s->stopAnimation();
        timer::performSequentially(afterBlow(l, weak), l.visit().timers());
    });
}

} // namespace game::kareshi_sagasu
