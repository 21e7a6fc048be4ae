/*
 * Sets how the stage frame cancels tweens and timers, and routes the visit to the prologue, to an
 * ending in play or to a replayed ending.
 */
#include "game/stages/gomibako1/gomibako1_scene.h"

namespace game::gomibako1 {

StageOptions Gomibako1Scene::stageOptions() {
    StageOptions o;
    o.stageId = kStageId;
    o.cancelsAllTweens = true;
    o.hasShowOverlayScene = true;
    o.endings.windDown = kPauseAnim;
    o.endings.skip = {.cut = {.tweens = TweenCut::CancelAll, .timers = TimerCut::Cancel}};
    return o;
}

Gomibako1Scene::Gomibako1Scene(std::optional<StageFrameHooks> hooks) : PrologueStage(stageOptions(), std::move(hooks)) {}

void Gomibako1Scene::startPrologue(StageVisit& v) {
    if (prologue()) prologue()->showAnimation(whenPrologueEnds(v));
}

void Gomibako1Scene::playEnding(StageVisit&, int n) {
    if (!stage()) return;
    if (!isReplay()) return stage()->playEnding(n);
    removePrologue();  // a replay leaves the prologue unplayed
    // A replay has not shown the stage yet, so it takes the route that calls show() before the
    // ending.
    stage()->showAnim(n, true);
}

} // namespace game::gomibako1
