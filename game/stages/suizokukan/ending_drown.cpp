// Ending 2: up the ladder without the suit; the heroine jumps in, starts to drown and a dolphin
// lifts her out.
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/suizokukan/aquarium_endings.h"
#include "game/stages/suizokukan/aquarium_timings.h"
#include "game/stages/suizokukan/stage_layer.h"
#include "game/stages/suizokukan/suizokukan_scene.h"

#include <memory>

namespace game::suizokukan {

namespace {

// The beauty turns and walks back; her pacing timers go on.
void beautyTurns(StageLayer& l) {
    // Works on each picture of the group, since the pacing moves the pictures singly. The running
    // tween is cancelled first, or it would go on pulling x against the new move; xScale -1
    // mirrors the picture for the way back.
    auto& beauty = l.group(key::bijo);
    for (const auto& name : beauty.imageNames()) {
        auto p = beauty[name];
        if (!p) continue;
        app().engine().tweens().cancelTarget(p);
        p->xScale = -1;
        l.motions().to(p, {.x = kBeautyTurnX, .time = kBeautyTurnTime});
    }
}

} // namespace

void playDrown(StageLayer& layer) {
    // A refused ending leaves the layer as it was.
    if (!layer.scene().beginEnding(2)) return;
    StageLayer* l = &layer;
    auto& v = layer.visit();
    for (auto t : {timer::kanojoParapara, timer::kanojoArea, timer::buruzouTaiki}) v.cancelTimer(t);
    if (auto staff = layer.skelo(skel::staffHaveKey)) {
        staff->stopAnimation();
        staff->group()->isVisible = false;
    }
    for (auto k : {key::walkKanojo, key::stageBuruzou}) layer.object(k)->isVisible = false;
    // Repeats what tapLadder sets, so the ladder stays closed even when this play is entered
    // another way.
    layer.state.ladderDone = true;
    layer.scrollTo(0);
    auto drown = layer.skelo(skel::oboreruEnd);
    // Holds the channel of the dolphin's swimming sound. Two listeners share it after this
    // function has returned, hence the shared pointer: "dolphin" stores the channel,
    // "dolphin_toutyaku" stops it and sets it back to 0.
    auto dolphin = std::make_shared<int>(0);
    // The clearing of the walkway waits for the jump, so the beauty and the couple stay as they
    // are until the view moves to -250.
    kit::onSkeletonEvent(drown, v, "tobikomi_start", [l] {
        beautyTurns(*l);
        if (auto couple = l->skelo(skel::rimanPare)) {
            couple->stopAnimation();
            couple->group()->isVisible = false;
        }
        l->scrollTo(kDrownScrollX);
    });
    kit::onSkeletonEvent(drown, v, "tobikomi_sound", [l] {
        l->motions().se("se/17tobikomi.mp3");
        l->splash();
    });
    kit::onSkeletonEvent(drown, v, "kanojo_noboru", [l] { l->motions().se("se/69noboru.mp3"); });
    kit::onSkeletonEvent(drown, v, "kanojo_swim", [l] { l->motions().se("se/11musubu.mp3"); });
    kit::onSkeletonEvent(drown, v, "kanojo_mizu", [l] { l->motions().se("se/1jump.mp3"); });
    kit::onSkeletonEvent(drown, v, "dolphin", [l, dolphin] { *dolphin = l->motions().se("se/114swim.mp3"); });
    kit::onSkeletonEvent(drown, v, "dolphin_toutyaku", [dolphin] {
        kit::Motions::stopChannel(*dolphin);
        *dolphin = 0;
    });
    kit::onSkeletonEvent(drown, v, "oboreru", [l] { l->motions().bgm("bgm/16sippai.mp3", static_cast<int>(kSippaiFast)); });
    kit::onSkeletonEvent(drown, v, "lift", [l] {
        l->motions().se("se/1jump.mp3");
        l->motions().se("se/42nigeru.mp3");
    });
    kit::onSkeletonEvent(drown, v, "bang", [l] { l->motions().se("se/8hunmer.mp3"); });
    // The skeleton is looked up again by name, and the ending is closed even if it is gone.
    kit::onSkeletonComplete(drown, v, [l](const std::string&) {
        if (auto s = l->skelo(skel::oboreruEnd)) s->stopAnimation();
        l->scene().endEnding();
    });
    // Comes last, so that every listener above is in place for the first event.
    drown->startAnimation();
}

} // namespace game::suizokukan
