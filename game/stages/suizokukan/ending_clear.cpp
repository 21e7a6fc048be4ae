// Ending 1: the turtle takes the food, the shark chases the boyfriend and the heroine through
// the tank; the view follows the skeleton's scroll events relative to where it stands.
#include "game/scenes/stage_frame.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/suizokukan/aquarium_endings.h"
#include "game/stages/suizokukan/aquarium_timings.h"
#include "game/stages/suizokukan/stage_layer.h"
#include "game/stages/suizokukan/suizokukan_scene.h"

namespace game::suizokukan {

void playClear(StageLayer& layer) {
    // When the scene refuses the ending, nothing on the layer has been touched yet.
    if (!layer.scene().beginEnding(1)) return;
    StageLayer* l = &layer;
    auto& v = layer.visit();
    layer.object(key::walkKanojo)->isVisible = false;
    // The swimmer is hidden for this ending, so her frame cycle is dropped for good.
    v.cancelTimer(timer::tachiOyogi);
    layer.scrollTo(kClearScrollX);
    for (auto k : {key::kame, key::swimKanojo, key::scubaKanojo}) layer.object(k)->isVisible = false;
    layer.hideMobu();
    auto same = layer.skelo(skel::sameEnd);
    kit::onSkeletonEvent(same, v, "kame_move", [l] { l->motions().bgm("bgm/18seikou.mp3"); });
    // Each step is added to the current scroll, so the events' order matters. From the start at
    // -820, to_left asks for -520, to_right for -1120 and to_center for -770.
    kit::onSkeletonEvent(same, v, "to_left", [l] { l->scrollTo(l->scrollX() + kClearScrollLeft); });
    kit::onSkeletonEvent(same, v, "to_right", [l] { l->scrollTo(l->scrollX() + kClearScrollRight); });
    kit::onSkeletonEvent(same, v, "to_center", [l] { l->scrollTo(l->scrollX() + kClearScrollCentre); });
    // The end of the skeleton's run closes the ending; no timer does it, so the length follows the
    // animation.
    kit::onSkeletonComplete(same, v, [l](const std::string&) {
        if (auto s = l->skelo(skel::sameEnd)) s->stopAnimation();
        l->scene().endEnding();
    });
    // Started after its listeners are hung, so early events are heard.
    same->startAnimation();
    auto bubbles = layer.skelo(skel::kameNoawa);
    bubbles->changeAnimation("big_awa", false);
    kit::onSkeletonEvent(bubbles, v, "awa", [l] { l->motions().se("se/115bukubuku.mp3"); });
}

} // namespace game::suizokukan
