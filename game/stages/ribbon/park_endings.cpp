/*
 * Plays one of the park's three endings over the stage layer. playEnding picks a show function by
 * number; that function hides the groups that must not be seen, hangs sounds, music, scrolls and
 * shakes on the skeleton's events, and then calls run. run reports the beginning to the scene,
 * ties the skeleton's completion to endEnding and starts the animation. Apart from one short delay
 * in the bee ending, the pace is set by the skeleton's events, so a changed event name silences
 * its effect.
 */
#include "game/stages/ribbon/park_endings.h"

#include "game/app.h"
#include "game/modu/sound.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/ribbon/park_timings.h"
#include "game/stages/ribbon/ribbon_scene.h"
#include "game/stages/ribbon/stage_layer.h"

#include <utility>
#include <vector>

namespace game::ribbon {

namespace {

using EventSounds = std::vector<std::pair<const char*, const char*>>;

// boss_neru plays the same snore file as the stage's snore loop; the ribbon drop cancels that loop
// first, so the two don't overlap.
const EventSounds kSuccessSounds = {
    {"boss_neru", "se/135ibiki.mp3"},     {"kareshi_cry", "se/106kiduku.mp3"},  {"boss_big_jump", "se/1jump.mp3"},
    {"boss_hoeru", "se/54dog.mp3"},       {"boss_okiru", "se/97tataku.mp3"},    {"boss_yaburu", "se/88hana.mp3"},
    {"boss_yume", "se/50bijo.mp3"},       {"buruzou_furimuku", "se/1jump.mp3"}, {"buruzou_pyon", "se/1jump.mp3"},
    {"buruzou_big_jump", "se/75jump2.mp3"}, {"buruzou_nigeru", "se/42nigeru.mp3"},
};
const EventSounds kBossSounds = {
    {"boss_hoeru", "se/54dog.mp3"},
    {"boss_okiru", "se/97tataku.mp3"},
    {"kanojo_hasiru", "se/53hashiru.mp3"},
    {"kanojo_jump", "se/1jump.mp3"},
};
const EventSounds kHatiSounds = {
    {"ball_nageru", "se/1jump.mp3"},       {"ball_attack", "se/35hachiatack.mp3"},
    {"hati_tobu", "se/14fly.mp3"},         {"buruzou_hashiru", "se/48buruzou.mp3"},
    {"kanojo_hashiru", "se/42nigeru.mp3"}, {"kanojo_cry", "se/106kiduku.mp3"},
};

const std::vector<const char*> kSuccessHides = {key::kanojo, key::buruzou, key::yumeLayer, key::bossInu,
                                                key::ball,   key::ki,      key::ki2,       key::kareshi};
const std::vector<const char*> kBossHides = {key::kanojo, key::buruzou, key::yumeLayer, key::bossInu};

const std::vector<std::string> kShakeAll = {"up", "down", "left", "right"};

void hideAll(StageLayer& l, const std::vector<const char*>& keys) {
    for (auto k : keys) l.group(k)->isVisible = false;  // the whole group, whatever its loops show
}

// Hangs one listener per pair on the skeleton. The listeners keep a bare pointer to the layer's
// Motions, so the layer has to outlive them.
void hangSounds(StageLayer& l, const SkeloAnimationPtr& s, const EventSounds& sounds) {
    kit::Motions* m = &l.motions();
    for (const auto& [event, file] : sounds) {
        std::string sound = file;
        kit::onSkeletonEvent(s, l.visit(), event, [m, sound] { m->se(sound); });
    }
}

// Shakes the whole stage layer and stores the handle under timerKey in the visit's timers, which
// lets the shake be found there by name.
void shake(StageLayer& l, const char* timerKey, int times, int delta) {
    auto handle = app().animation.vibeObj(l.layer(), nullptr, times, delta, kShakeAll, &l.visit().timers());
    l.visit().timers().store(timerKey, handle);
}

// Ending n begins, its skeleton plays, and its completion hands over.
void run(StageLayer& l, int n, const SkeloAnimationPtr& s) {
    // The scene learns of the ending before the skeleton moves, and the completion listener is
    // hung before the start, so even a very short animation hands over.
    l.scene().beginEnding(n);
    RibbonScene* scene = &l.scene();
    kit::onSkeletonComplete(s, l.visit(), [scene](const std::string&) { scene->endEnding(); });
    s->startAnimation();
}

void showSuccessAnim(StageLayer& l) {
    StageLayer* p = &l;
    hideAll(l, kSuccessHides);
    l.motions().bgm("bgm/18seikou.mp3");
    l.layer()->isVisible = true;
    auto s = l.skelo(skel::success);
    hangSounds(l, s, kSuccessSounds);
    // An impact needs a sound and a shake together, so it has its own listener and is left out of
    // the sound table.
    kit::onSkeletonEvent(s, l.visit(), "boss_butukaru", [p] {
        p->motions().se("se/73kabe.mp3");
        shake(*p, timer::treeShake, 20, 15);
    });
    kit::onSkeletonEvent(s, l.visit(), "boss_kareshi_attack", [p] {
        p->motions().se("se/8hunmer.mp3");
        shake(*p, timer::bossShake, 10, 15);
    });
    // Scroll positions are the content's offset: 0 shows the left screen, -W the middle one and -2
    // * W the right one. The second number, where given, is the slide's duration in ms.
    kit::onSkeletonEvent(s, l.visit(), "boss_attention", [p] { p->scrollTo(0); });
    kit::onSkeletonEvent(s, l.visit(), "buruzou_attention", [p] { p->scrollTo(kSuccessScrollX); });
    kit::onSkeletonEvent(s, l.visit(), "run_start", [p] { p->scrollTo(-2 * W, 2000); });
    kit::onSkeletonEvent(s, l.visit(), "run_to_left", [p] { p->scrollTo(0, 1800); });
    kit::onSkeletonEvent(s, l.visit(), "run_to_tree", [p] { p->scrollTo(-W - 200, 800); });
    kit::onSkeletonEvent(s, l.visit(), "ayamaru", [p] { p->scrollTo(-W - 300, 400); });
    // Sets the opening view, 150 units short of the middle screen, before the skeleton starts and
    // its events move the view on.
    l.scrollTo(kSuccessScrollX);
    run(l, 1, s);
}

// Unlike the other two, this ending neither shows the layer nor scrolls at once: the layer is
// visible from play or from playEnding, and the first scroll waits for an event.
void showBossAnim(StageLayer& l) {
    StageLayer* p = &l;
    hideAll(l, kBossHides);
    auto s = l.skelo(skel::boss);
    hangSounds(l, s, kBossSounds);
    kit::onSkeletonEvent(s, l.visit(), "run_start", [p] { p->scrollTo(-2 * W, 3000); });
    kit::onSkeletonEvent(s, l.visit(), "kanojo_in", [p] { p->scrollTo(-W, 1500); });
    kit::onSkeletonEvent(s, l.visit(), "bgm_change", [p] { p->motions().bgm("bgm/16sippai.mp3"); });
    run(l, 2, s);
}

void showHatiAnim(StageLayer& l) {
    StageLayer* p = &l;
    hideAll(l, {key::kanojo, key::ball});
    // The dog, the bees and the hive stay for another 100 ms, so they go only after run below has
    // started the skeleton.
    l.motions().later(kHatiHideAfter, [p] {
        p->group(key::buruzou)->isVisible = false;
        auto bee = p->skelo(skel::bee);
        bee->stopAnimation();
        // The bee skeleton shares the leaf layer with the leaf skeleton, so its own group is
        // hidden and not the layer, which would take the leaves away too.
        bee->group()->isVisible = false;
        p->group(key::hatiSu)->isVisible = false;
    });
    l.scrollTo(-W);
    l.layer()->isVisible = true;
    auto s = l.skelo(skel::hati);
    hangSounds(l, s, kHatiSounds);
    kit::onSkeletonEvent(s, l.visit(), "bgm_change", [p] { p->motions().bgm("bgm/16sippai.mp3"); });
    kit::onSkeletonEvent(s, l.visit(), "bg_change", [p] { p->group(key::haikei)->isVisible = false; });
    kit::onSkeletonEvent(s, l.visit(), "bg_re_change", [p] { p->group(key::haikei)->isVisible = true; });
    kit::onSkeletonEvent(s, l.visit(), "gamen_vibe", [p] {
        app().animation.vibeObj(p->layer(), nullptr, 130, 5, kShakeAll, &p->visit().timers());
    });
    kit::onSkeletonEvent(s, l.visit(), "sound_stop", [] { app().sound.fadeOutActivePlayOnce(1000); });
    run(l, 3, s);
}

} // namespace

// Must pair numbers and skeletons as playEnding does, since the scene stops the skeleton named
// here when it cuts an ending short. Numbers other than 1 and 2 give the bee ending in both.
const char* endingSkeleton(int n) {
    switch (n) {
    case 1: return skel::success;
    case 2: return skel::boss;
    default: return skel::hati;
    }
}

void playEnding(StageLayer& l, int n, bool showAnimOnly) {
    // In a replay StageLayer::show has not run, so the layer is still hidden as its constructor
    // left it and no music plays. The ending may then replace this music with its own.
    if (showAnimOnly) {
        l.layer()->isVisible = true;
        l.motions().bgm("bgm/1normal.mp3");
    }
    if (n == 1) showSuccessAnim(l);
    else if (n == 2) showBossAnim(l);
    else showHatiAnim(l);
}

} // namespace game::ribbon
