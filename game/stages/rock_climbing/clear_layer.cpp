/*
 * Prepares the happy end's skeleton at construction and plays it on demand. The constructor hides
 * the layer and hooks every event listener before anything runs, so no event can be missed once
 * show() starts the animation. From then on the skeleton drives the ending: its events trigger the
 * sounds, and "finished" stops it and hands control back through endEnding().
 */
#include "game/stages/rock_climbing/clear_layer.h"

#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/rock_climbing/cliff_art.h"
#include "game/stages/rock_climbing/rock_climbing_scene.h"

namespace game::rock_climbing {

namespace {

// The events of the happy end that only play a sound.
struct EventSound {
    const char* event;
    const char* sound;
    // Passed on to se(); rows that leave it out pass 0.
    int loops = 0;
};
const EventSound kSounds[] = {
    {"fly", "se/78tako.mp3"},           {"happy", "se/40birdvoice2.mp3", 2}, {"ride", "se/66tsuri.mp3"},
    {"tsutsuku", "se/57hane.mp3"},      {"sound_ayamaru", "se/69noboru.mp3"}, {"sound_chakuchi", "se/20openhuta.mp3"},
    {"sound_fall", "se/12rakka.mp3"},   {"sound_happy", "se/108happy.mp3"},  {"sound_kaze", "se/56kaze.mp3"},
    {"sound_jitabata", "se/53hashiru.mp3"}, {"sound_deredere", "se/128horeru2.mp3"},
    {"sound_bird", "se/40birdvoice2.mp3"}, {"sound_odoroki", "se/117flash.mp3"}, {"sound_good", "se/111odoroita.mp3"},
};

} // namespace

ClearLayer::ClearLayer(RockClimbingScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer)
    : scene_(scene), m_(visit), layer_(std::move(layer)) {
    layer_->isVisible = false;
    auto skelo = scene_.loadSkeleton(kClearSkeleton);
    skelo->show();
    auto* m = &m_;
    for (const auto& s : kSounds) {
        // Each listener keeps its own copy of the sound name and loop count, while m points into
        // this object, which therefore has to stay at its address as long as the listeners can
        // fire.
        const std::string sound = s.sound;
        const int loops = s.loops;
        kit::onSkeletonEvent(skelo, visit, s.event, [m, sound, loops] { m->se(sound, {.loops = loops}); });
    }
    kit::onSkeletonEvent(skelo, visit, "finished", [this] {
        scene_.skelo("clearEnding")->stopAnimation();
        scene_.endEnding();
    });
}

void ClearLayer::show() {
    if (auto stage = scene_.views()["stageLayer"]) stage->isVisible = false;
    layer_->isVisible = true;
    scene_.skelo("clearEnding")->startAnimation();
}

} // namespace game::rock_climbing
