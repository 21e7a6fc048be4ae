// Ending 5: with the three seaweeds pulled a seahorse comes out, angry; then, behind a black
// cover, the whirlpool layer spins the heroine away.
#include "engine/anim/easing.h"
#include "game/app.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/suizokukan/aquarium_endings.h"
#include "game/stages/suizokukan/aquarium_timings.h"
#include "game/stages/suizokukan/stage_layer.h"
#include "game/stages/suizokukan/suizokukan_scene.h"
#include "game/stages/suizokukan/whirlpool_layer.h"

namespace game::suizokukan {

void playSeahorse(StageLayer& layer) {
    if (!layer.scene().beginEnding(5)) return;
    StageLayer* l = &layer;
    auto& v = layer.visit();
    // This skeleton's events switch state.canGet, so stopping it ends more than a movement in the
    // background.
    if (auto staff = layer.skelo(skel::staffHaveKey)) staff->stopAnimation();
    // Unlike the eel's and the octopus's zoom, which keep the layer's x, this one also moves the
    // layer sideways to kSeahorseZoomX; y stays.
    layer.zoom(kZoom, kSeahorseZoomX, layer.layer()->y, eng::easing::outBack);
    auto tatu = layer.skelo(skel::tatuEnd);
    kit::onSkeletonEvent(tatu, v, "buruzo", [l] { l->shinpai(); });
    kit::onSkeletonEvent(tatu, v, "change_bgm", [l] { l->motions().bgm("bgm/16sippai.mp3"); });
    kit::onSkeletonEvent(tatu, v, "tatu_toujou", [l] {
        l->motions().se("se/21yukikorogaru.mp3");
        l->motions().se("se/127okoru.mp3");
    });
    kit::onSkeletonEvent(tatu, v, "kanojo_bikkuri", [l] { l->motions().se("se/111odoroita.mp3"); });
    kit::onSkeletonEvent(tatu, v, "sound_nemi_shake", [l] { l->motions().se("se/114swim.mp3"); });
    kit::onSkeletonEvent(tatu, v, "uzumaki", [l] { l->motions().se("se/78tako.mp3"); });
    // The skeleton's end does not close the ending: the sound fades, the skeleton stops and the
    // black cover comes in, and the whirlpool layer is shown from the cover's callback, so the
    // change of layers happens behind the cover.
    kit::onSkeletonComplete(tatu, v, [l](const std::string&) {
        app().sound.fadeOutActivePlayOnce(static_cast<int>(kFadeOut));
        // Looked up anew, and skipped when the skeleton is no longer there.
        if (auto t = l->skelo(skel::tatuEnd)) t->stopAnimation();
        app().animation.showFadeBlackFilter(l->layer(), kCoverFade, l->visit().guard([l] {
            if (auto* w = l->scene().whirlpool()) w->show();
        }));
    });
    // Last, when the listeners for its events and its end are in place.
    tatu->startAnimation();
}

} // namespace game::suizokukan
