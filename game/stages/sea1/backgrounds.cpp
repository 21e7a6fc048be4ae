/*
 * Builds the looping beach once in the constructor, while showAnim, show and scrollSea set its
 * parts moving separately. The palms are not kept here: createYashiLayer returns them and the
 * caller hands them back to scrollSea. Sky, sea and palms scroll under one tag, so cancelling that
 * tag stops all three.
 */
#include "game/stages/sea1/backgrounds.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/scenes/stage_frame.h"

namespace game::sea1 {

namespace {

// The picture and its copy one loop to the right.
void twice(const char* path, eng::Ref<eng::Group> layer) {
    loadPositioned(path, layer);
    // The copy is shifted from its own loaded position, and skipped when nothing was loaded.
    if (auto copy = loadPositioned(path, layer)) copy->x += Backgrounds::kLoopWidth;
}

} // namespace

Backgrounds::Backgrounds(StageFrame& scene, StageVisit& visit) : m_(visit) {
    sky_ = scene.addLayer("skyBackgroundLayer");
    twice("bg_sky.png", sky_);
    twice("bg_shima.png", sky_);

    sea_ = scene.addLayer("backgroundLayer");
    twice("bg_endless.png", sea_);
    auto& display = app().engine().display();
    // The offset sits on the wave group, so both pictures inside keep their loaded positions: set
    // 0 at 0, set 1 at 1280.
    for (int set = 0; set < 2; ++set) {
        waves_[set] = display.newGroup(sea_);
        waves_[set]->x = set * kLoopWidth;
        loadPositioned("bg_sea_2.png", waves_[set]);
        foam_[set] = loadPositioned("bg_sea_1.png", waves_[set]);
    }
}

eng::Ref<eng::Group> Backgrounds::createYashiLayer(eng::Ref<eng::Group> parent) {
    auto layer = app().engine().display().newGroup(parent);
    twice("bg_yashi.png", layer);
    return layer;
}

void Backgrounds::showAnim() {
    app().animation.moveBackgroudLayer(sky_, {.time = kSkyScrollTime, .x = kLoopWidth, .tag = kScrollTag});
}

void Backgrounds::show() {
    m_.every(kWaveSound, kWaveSoundEvery, [this](int) { waveChannel_ = m_.se("se/37wave.mp3"); });
    for (auto& foam : foam_) {
        if (!foam) continue;
        // show can run again after its tweens were cancelled halfway, so the fade restarts from
        // full.
        foam->alpha = 1;
        m_.loop(foam, {.alpha = 0, .time = kWaveFadeTime, .iterations = 0, .tag = kWaveTag});
    }
}

void Backgrounds::scrollSea(eng::Ref<eng::Group> yashiLayer) {
    for (auto layer : {sea_, yashiLayer})
        app().animation.moveBackgroudLayer(layer, {.time = kSeaScrollTime, .x = kLoopWidth, .tag = kScrollTag});
}

void Backgrounds::stopWave() { kit::Motions::stopChannel(waveChannel_); }

} // namespace game::sea1
