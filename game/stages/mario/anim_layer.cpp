/*
 * Plays the closing animations of two endings on one shared layer. The constructor loads both
 * skeletons into the hidden layer; a show method then hides the other skeleton, reveals the layer,
 * hangs sounds on the animation's events and starts the animation last. Its completion ends the
 * ending through the scene. Sounds that a later event has to cut are kept in the scene's
 * HeldSounds under a key.
 */
#include "game/stages/mario/anim_layer.h"

#include "game/app.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/mario/mario_scene.h"
#include "game/stages/mario/town_art.h"

#include <string>
#include <utility>
#include <vector>

namespace game::mario {

namespace {

struct EventSound {
    const char* event;
    const char* file;
    int loops = 0;
};

// Rows without a third value play with loops at 0, while "jump" passes 2. "sound_pekopeko" is hung
// separately because it has to stop its own previous playing.
const std::vector<EventSound> kBuruzouSounds = {
    {"buruzou_run", "se/48buruzou.mp3"},   {"jump", "se/1jump.mp3", 2},
    {"kurukuru", "se/81ball.mp3"},         {"shock", "se/8hunmer.mp3"},
    {"kyorokyoro", "se/69noboru.mp3", 2},  {"buruzou_doko", "se/69noboru.mp3", 2},
    {"sound_buruzou", "se/117flash.mp3"},  {"sound_happy", "se/108happy.mp3"},
    {"sound_onpu", "se/108happy.mp3"},     {"sound_laugh", "se/69noboru.mp3"},
    {"sound_shitajiki", "se/111odoroita.mp3"}, {"sound_toujyou", "se/122kpunchi.mp3"},
    {"sound_mukumuku", "se/67stamp.mp3"},  {"sound_nyokinyoki", "se/120kusyami.mp3"},
};

} // namespace

AnimLayer::AnimLayer(MarioScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer)
    : scene_(scene), visit_(visit), m_(visit), layer_(std::move(layer)) {
    layer_->isVisible = false;
    scene_.loadSkeleton(skel::bike, layer_);
    scene_.loadSkeleton(skel::buruzou, layer_);
}

void AnimLayer::showSakaBuruzou(bool) {
    if (auto bike = scene_.skelo(skel::bike)) bike->group()->isVisible = false;
    layer_->isVisible = true;
    auto dog = scene_.skelo(skel::buruzou);
    kit::Motions* m = &m_;
    for (const auto& s : kBuruzouSounds) {
        std::string file = s.file;
        int loops = s.loops;
        kit::onSkeletonEvent(dog, visit_, s.event, [m, file, loops] { m->se(file, {.loops = loops}); });
    }
    kit::onSkeletonEvent(dog, visit_, "sound_pekopeko", [this] {
        // A repeat cuts the sound still running from the last one. The first time pekopeko_ is 0,
        // which stopChannel leaves alone.
        kit::Motions::stopChannel(pekopeko_);
        pekopeko_ = m_.se("se/106kiduku.mp3");
    });
    MarioScene* scene = &scene_;
    kit::onSkeletonComplete(dog, visit_, [scene](const std::string& name) {
        // The listener gets the name of whichever animation completed, so the others are filtered
        // out here.
        if (name != "buruzou") return;
        if (auto s = scene->skelo(skel::buruzou)) s->stopAnimation();
        scene->endEnding();
    });
    dog->group()->isVisible = true;
    // Started after the listeners are on, so that events at the very start of the animation are
    // heard.
    dog->changeAnimation("buruzou", false);
}

void AnimLayer::showSakaBike(bool) {
    if (auto dog = scene_.skelo(skel::buruzou)) dog->group()->isVisible = false;
    layer_->isVisible = true;
    auto bike = scene_.skelo(skel::bike);
    HeldSounds* held = &scene_.sounds();
    kit::Motions* m = &m_;
    // Builds a listener that plays the file when the event comes and keeps the channel under key.
    // Key and file are copied, as the listener outlives this call.
    auto hold = [held, m](const char* key, const char* file, int loops = 0) {
        std::string k = key, f = file;
        return [held, m, k, f, loops] { held->hold(k, m->se(f, {.loops = loops})); };
    };
    auto stop = [held](const char* key) {
        std::string k = key;
        return [held, k] { held->stop(k); };
    };
    kit::onSkeletonEvent(bike, visit_, "kogu", hold("koguSound", "se/46bicycle.mp3"));
    kit::onSkeletonEvent(bike, visit_, "kogu_end", stop("koguSound"));
    kit::onSkeletonEvent(bike, visit_, "kogu2", hold("koguSound2", "se/46bicycle.mp3"));
    kit::onSkeletonEvent(bike, visit_, "kogu_end2", stop("koguSound2"));
    // Held under the same key as "kogu", as is "through" below, so "kogu_end" reaches these sounds
    // too.
    kit::onSkeletonEvent(bike, visit_, "sound_go_sky", hold("koguSound", "se/42nigeru.mp3"));
    kit::onSkeletonEvent(bike, visit_, "sound_kaze", [m] { m->se("se/56kaze.mp3"); });
    kit::onSkeletonEvent(bike, visit_, "sound_bird", [m] {
        m->se("se/39birdhabataki.mp3", {.loops = 3});
        m->se("se/34crow.mp3", {.loops = 3});
    });
    kit::onSkeletonEvent(bike, visit_, "sound_rakka", hold("shock", "se/12rakka.mp3"));
    kit::onSkeletonEvent(bike, visit_, "through", hold("koguSound", "se/49speed.mp3"));
    kit::onSkeletonEvent(bike, visit_, "sound_on_tree", [held, m] {
        // The falling sound held by "sound_rakka" has to stop before the impact is heard.
        held->stop("shock");
        m->se("se/8hunmer.mp3");
    });
    MarioScene* scene = &scene_;
    kit::onSkeletonComplete(bike, visit_, [scene](const std::string& name) {
        if (name != "bike_game_over") return;
        if (auto s = scene->skelo(skel::bike)) s->stopAnimation();
        scene->endEnding();
    });
    bike->group()->isVisible = true;
    bike->changeAnimation("bike_game_over", false);
}

} // namespace game::mario
