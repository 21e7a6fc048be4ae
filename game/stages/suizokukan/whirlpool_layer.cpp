/*
 * Loads the whirlpool skeleton hidden, then on show reveals it, ties sounds to its named events
 * and starts it beside a row of timed water sounds. Its completion fades the one-shot sounds,
 * stops the skeleton and closes the ending.
 */
#include "game/stages/suizokukan/whirlpool_layer.h"

#include "game/app.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/suizokukan/aquarium_art.h"
#include "game/stages/suizokukan/aquarium_timings.h"
#include "game/stages/suizokukan/suizokukan_scene.h"

#include <utility>

namespace game::suizokukan {

namespace {

// The water sounds that start one after another as the whirlpool turns.
const std::pair<const char*, const char*> kWaterSounds[] = {
    {"音1", "se/114swim.mp3"},  {"音2", "se/131awa.mp3"},      {"音3", "se/143water.mp3"},
    {"音4", "se/37wave.mp3"},   {"音5", "se/17tobikomi.mp3"},
};

} // namespace

WhirlpoolLayer::WhirlpoolLayer(SuizokukanScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer)
    : scene_(scene), visit_(visit), m_(visit), layer_(std::move(layer)) {
    layer_->isVisible = false;
    scene_.loadSkeleton(skeletonSpec(skel::uzumakiEnd), layer_);
}

void WhirlpoolLayer::show() {
    layer_->isVisible = true;
    auto uzu = scene_.skelo(skel::uzumakiEnd);
    if (!uzu) return;
    // The listeners go on before startAnimation, so even an event at the very start is heard.
    kit::onSkeletonEvent(uzu, visit_, "kanojo_guruguru", [this] { m_.se("se/113huru.mp3"); });
    kit::onSkeletonEvent(uzu, visit_, "uzu", [this] { m_.se("se/21yukikorogaru.mp3"); });
    kit::onSkeletonEvent(uzu, visit_, "kiran", [this] { m_.se("se/9kiran.mp3"); });
    // The skeleton is looked up again on completion; if it is gone, the ending still closes.
    SuizokukanScene* scene = &scene_;
    kit::onSkeletonComplete(uzu, visit_, [scene](const std::string&) {
        app().sound.fadeOutActivePlayOnce(static_cast<int>(kFadeOut));
        if (auto s = scene->skelo(skel::uzumakiEnd)) s->stopAnimation();
        scene->endEnding();
    });
    uzu->startAnimation();
    for (std::size_t i = 0; i < std::size(kWaterSounds); ++i) {
        std::string sound = kWaterSounds[i].second;
        // Sounds and start times pair by index, so kWhirlSounds needs an entry for each row of
        // kWaterSounds. The last argument makes each timer fire once.
        m_.every(kWaterSounds[i].first, kWhirlSounds[i], [this, sound](int) { m_.se(sound, {.loops = kWhirlSoundLoops}); }, 1);
    }
}

} // namespace game::suizokukan
