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

Gomibako1Scene::Gomibako1Scene(std::optional<StageFrameHooks> hooks) : StageFrame(stageOptions(), std::move(hooks)) {}

void Gomibako1Scene::buildStage(StageVisit& v) {
    prologue_ = std::make_unique<PrologueLayer>(*this, v);  // drawn below the stage layer
    stage_ = std::make_unique<StageLayer>(*this, v);
}

void Gomibako1Scene::startPrologue(StageVisit& v) {
    if (!prologue_) return;
    prologue_->showAnimation(v.guard([this] {
        removePrologue();
        if (stage_) stage_->show();
    }));
}

void Gomibako1Scene::startPlay(StageVisit&) {
    removePrologue();
    if (stage_) stage_->show();
}

void Gomibako1Scene::playEnding(StageVisit&, int n) {
    if (!stage_) return;
    if (!isReplay()) return stage_->playEnding(n);
    removePrologue();  // a replay leaves the prologue unplayed
    stage_->showAnim(n, true);
}

// Called from the prologue's own end too: the layer object goes last thing in that call.
void Gomibako1Scene::removePrologue() {
    if (prologue_) prologue_->remove();
    prologue_.reset();
    views().erase("prologueLayer");
}

void Gomibako1Scene::hide(const eng::SceneEvent& e) {
    StageFrame::hide(e);
    if (e.phase != "did") return;
    prologue_.reset();
    stage_.reset();
}

} // namespace game::gomibako1
