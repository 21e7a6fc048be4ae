#include "game/stages/denchu/denchu_scene.h"

#include "engine/core/engine.h"
#include "game/app.h"

namespace game::denchu {

StageOptions DenchuScene::stageOptions() {
    StageOptions o;
    o.stageId = kStageId;
    o.frontLayerFirst = true;
    o.endings.windDown = kPauseAnim;
    o.endings.skip = {.then = SkipThen::NaturalEnd};
    o.endings.results = {{1, "clear"}, {2, "failure"}, {3, "failure"}};
    o.resumeSceneLast = true;
    return o;
}

DenchuScene::DenchuScene(std::optional<StageFrameHooks> hooks) : StageFrame(stageOptions(), std::move(hooks)) {}

void DenchuScene::buildStage(StageVisit& v) {
    app().sound.playBgm(app().settings.AudioDir + kPrologueMusic);
    prologue_ = std::make_unique<PrologueLayer>(*this, v);  // lies under the stage layer
    stage_ = std::make_unique<StageLayer>(*this, v);
}

void DenchuScene::startPrologue(StageVisit& v) {
    if (!prologue_) return;
    prologue_->show(v.guard([this] {
        removePrologue();
        if (stage_) stage_->show();
    }));
}

void DenchuScene::startPlay(StageVisit&) {
    removePrologue();
    if (stage_) stage_->show();
}

void DenchuScene::playEnding(StageVisit&, int n) {
    if (!stage_) return;
    if (!isReplay()) return stage_->startEnding(n);
    removePrologue();  // a replay plays the ending alone, with neither prologue nor intro
    stage_->showAnimation(n);
}

void DenchuScene::resumeAnim() {
    app().engine().tweens().resumeAll();
    if (visit()) visit()->timers().resumeAll();
}

// Also called from the prologue's own end: the layer object goes last thing in that call.
void DenchuScene::removePrologue() {
    if (prologue_) prologue_->remove();
    prologue_.reset();
    views().erase("prologueLayer");
}

void DenchuScene::hide(const eng::SceneEvent& e) {
    StageFrame::hide(e);
    if (e.phase != "did") return;
    prologue_.reset();
    stage_.reset();
}

} // namespace game::denchu
