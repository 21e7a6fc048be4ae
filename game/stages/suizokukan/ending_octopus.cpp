// Ending 4: the octopus comes out of its rock and inks the heroine. Its end waits a second
// after the skeleton, and does nothing when a skip has dropped the skeleton meanwhile.
#include "engine/anim/easing.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/suizokukan/aquarium_endings.h"
#include "game/stages/suizokukan/aquarium_timings.h"
#include "game/stages/suizokukan/stage_layer.h"
#include "game/stages/suizokukan/suizokukan_scene.h"

#include <memory>

namespace game::suizokukan {

void playOctopus(StageLayer& layer) {
    StageLayer* l = &layer;
    auto& v = layer.visit();
    v.cancelTimer(timer::tachiOyogi);
    // The walk cycle's timer stands for the walking heroine: while it is there her group is hidden
    // and the cycle ended, and once it is gone there is nothing to do here.
    if (v.timer(timer::kanojoParapara)) {
        layer.object(key::walkKanojo)->isVisible = false;
        v.cancelTimer(timer::kanojoParapara);
    }
    if (!layer.scene().beginEnding(4)) return;
    layer.group(key::scubaKanojo).hide();
    layer.group(key::swimKanojo).hide();
    layer.hideMobu();
    layer.zoom(kZoom, layer.layer()->x, layer.layer()->y, eng::easing::outBack);
    auto tako = layer.skelo(skel::takoEnd);
    // Shared by two listeners that outlive this call: "bukubuku" notes the channel of the bubble
    // sound, and "tako_appear" stops that channel and sets the number back to 0.
    auto bubbles = std::make_shared<int>(0);
    kit::onSkeletonEvent(tako, v, "tako_appear", [l, bubbles] {
        kit::Motions::stopChannel(*bubbles);
        *bubbles = 0;
        l->motions().bgm("bgm/16sippai.mp3");
        // From this event on the skeleton is the octopus, so the stage's own one stops bobbing and
        // disappears; otherwise two would be seen.
        l->visit().cancelTimer(timer::tako);
        l->object(key::tako)->isVisible = false;
    });
    kit::onSkeletonEvent(tako, v, "bukubuku", [l, bubbles] { *bubbles = l->motions().se("se/131awa.mp3"); });
    kit::onSkeletonEvent(tako, v, "tohoho", [l] { l->motions().se("se/92ojisan.mp3"); });
    kit::onSkeletonEvent(tako, v, "bushu", [l] { l->motions().se("se/78tako.mp3"); });
    kit::onSkeletonEvent(tako, v, "pachi", [l] { l->motions().se("se/69noboru.mp3"); });
    kit::onSkeletonEvent(tako, v, "bikkuri", [l] { l->motions().se("se/111odoroita.mp3"); });
    kit::onSkeletonEvent(tako, v, "buruzo", [l] { l->shinpai(); });
    kit::onSkeletonComplete(tako, v, [l](const std::string&) {
        l->motions().later(kOctopusEndDelay, [l] {
            // Looked up again by name after the delay instead of using the reference from the
            // start, since only a fresh lookup can tell that the skeleton is gone.
            auto t = l->skelo(skel::takoEnd);
            if (!t) return;
            t->stopAnimation();
            l->scene().endEnding();
        });
    });
    // Started after the listeners are hung, so that an event at the very beginning of the
    // animation is not missed.
    tako->startAnimation();
    layer.scrollTo(kOctopusScrollX);
}

} // namespace game::suizokukan
