// Ending 3: the heroine looks into the eel's rock and gets a shock. It ends by itself with the
// failure result, without the exit's clean-up; only its skip goes the common way (a miss).
#include "engine/anim/easing.h"
#include "game/app.h"
#include "game/stages/suizokukan/aquarium_endings.h"
#include "game/stages/suizokukan/aquarium_timings.h"
#include "game/stages/suizokukan/stage_layer.h"
#include "game/stages/suizokukan/suizokukan_scene.h"

#include <memory>
#include <string>
#include <vector>

namespace game::suizokukan {

namespace {

void lookIn(StageLayer& layer) {
    StageLayer* l = &layer;
    auto& m = layer.motions();
    // The walk onto the rock, the zoom and the two pictures of the heroine all begin in this one
    // call, none waiting for another.
    layer.scrollTo(kEelScrollX);
    m.bgm("bgm/16sippai.mp3");
    layer.zoom(kZoom, layer.layer()->x, layer.layer()->y, eng::easing::outBack);
    layer.playOnce(layer.group(key::swimKanojo), std::vector<std::string>{"1_iwa1_tap", "2_odoroku_go_denki"}, kEelFrames);
    layer.groups().show(key::unagi, "1_kuchi");
    auto mouth = layer.picture(key::unagi, "1_kuchi");
    // The mouth picture slides right and up by the same kMouthBy, measured from where it stands
    // now, and the cry of surprise waits for the end of the slide.
    m.to(mouth, {.x = mouth->x + kMouthBy, .y = mouth->y - kMouthBy, .time = kMouthTime,
                 .onComplete = [l](eng::Ref<eng::DisplayObject>) { l->motions().se("se/111odoroita.mp3"); }});
}

// The sound's channel goes back through the reference, because afterShock has to stop this very
// sound later.
void zap(StageLayer& l, int& channel) {
    auto& m = l.motions();
    channel = m.se("se/18denki.mp3");
    l.shinpai();
    l.groups().show(key::unagi, "2_deru");
    m.cycle(l.group(key::swimKanojo), "", kZapFrames, kZapCount, std::string("3_denki"));
    app().animation.vibeObj(l.object(key::swimKanojo), nullptr, kZapShakes, kZapShake, {"up", "down", "left", "right"},
                            &l.visit().timers());
}

void afterShock(StageLayer& l, int channel) {
    auto& m = l.motions();
    kit::Motions::stopChannel(channel);
    l.groups().show(key::unagi, "1_kuchi");
    m.se("se/92ojisan.mp3");
    l.groups().show(key::swimKanojo, "4_bikubiku");
    auto p = l.picture(key::swimKanojo, "4_bikubiku");
    m.to(p, {.y = p->y - kFloatUp, .time = kFloatTime});
}

} // namespace

void playEel(StageLayer& layer) {
    if (!layer.scene().beginEnding(3)) return;
    StageLayer* l = &layer;
    auto& v = layer.visit();
    layer.object(key::walkKanojo)->isVisible = false;
    layer.hideMobu();
    // The swimming heroine and the eel are driven by the steps from here on, so their timers go
    // first; timer::unagi would otherwise go on bobbing the eel's group through bobNow.
    v.cancelTimer(timer::tachiOyogi);
    v.cancelTimer(timer::unagi);
    layer.group(key::scubaKanojo).hide();
    layer.state.rocksListen = false;
    // zap writes the channel and afterShock reads it, both long after playEel has returned, so the
    // number lives in shared memory that the two closures keep alive. It is read when the step
    // runs, not when the list is made.
    auto channel = std::make_shared<int>(0);
    // The second column is the time from now, not the gap to the step before; runSteps turns it
    // into gaps, so the times must not fall from one row to the next.
    layer.runSteps({
        {"電気鰻の岩を調べる", 0, [l] { lookIn(*l); }},
        {"電気ビリビリ", kZapAt, [l, channel] { zap(*l, *channel); }},
        {"電気ビリビリ1", kZapEndAt, [l, channel] { afterShock(*l, *channel); }},
        {"ゲームオーバー", kGameOverAt, [l] {
             auto& scene = l->scene();
             scene.openResult("failure");  // in a replay the replay hides instead
             scene.unlock();
         }},
    });
}

} // namespace game::suizokukan
