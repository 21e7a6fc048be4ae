/*
 * Takes the worker from his patrol to his outburst in three calls meant to run in that order, with
 * one timer key shared by his patrol, dash and angry frames so that each stage can replace the
 * last.
 */
#include "game/stages/park/worker_scolds.h"

#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/park/stage_layer.h"

namespace game::park {

namespace {
using Names = std::vector<std::string>;
}

void takeWorkerOffPatrol(StageLayer& l) {
    // The patrol tweens and frame loop stop first, because they would otherwise move him off the
    // zero offset set below or show him again after hide().
    app().engine().tweens().cancelTag(kWorkerPatrol);
    l.visit().cancelTimer(timer_key::worker);
    l.moveInto("作業員", "作業員のバッドエンドのレイヤー");
    auto& worker = l.group("作業員");
    worker->x = 0;
    worker->y = 0;
    worker.hide();
}

void workerDashes(StageLayer& l, double x, std::function<void()> onArrival) {
    auto& m = l.motions();
    m.se("se/83fue.mp3");
    m.cycle(l.group("作業員"), timer_key::worker, 550, 0, Names{"dash_a", "dash_b"});
    m.to(l.group("作業員").group(), {.x = x, .time = 3000, .transition = eng::easing::outQuad,
                                    .onComplete = [arrived = std::move(onArrival)](eng::Ref<eng::DisplayObject>) {
                                        if (arrived) arrived();
                                    }});
}

void workerGetsAngry(StageLayer& l) {
    l.visit().cancelTimer(timer_key::worker);
    l.motions().cycle(l.group("作業員"), timer_key::worker, 300, 0, Names{"okoru_a", "okoru_b"});
    l.hopsNowAndThen("作業員が怒る", "作業員", -30, 1000);
}

} // namespace game::park
