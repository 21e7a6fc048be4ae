#include "game/stages/suizokukan/suizokukan_scene.h"

#include "game/models/stage.h"
#include "game/stages/suizokukan/prologue_layer.h"
#include "game/stages/suizokukan/stage_layer.h"
#include "game/stages/suizokukan/whirlpool_layer.h"

namespace game::suizokukan {

StageOptions SuizokukanScene::stageOptions() {
    StageOptions o;
    o.stageId = kStageId;
    o.frontLayerFirst = true;
    o.endings = exitA();
    return o;
}

SuizokukanScene::SuizokukanScene(std::optional<StageFrameHooks> hooks) : StageFrame(stageOptions(), std::move(hooks)) {}

SuizokukanScene::~SuizokukanScene() = default;

SkeloAnimationPtr SuizokukanScene::loadSkeleton(kit::StageSkeleton spec, eng::Ref<eng::Group> into) {
    return kit::loadStageSkeleton(*this, kSkeloDir, spec, std::move(into));
}

void SuizokukanScene::buildStage(StageVisit& v) {
    handOvers_ = 0;
    auto prologueGroup = addLayer("prologueLayer");
    auto stageGroup = addLayer("stageLayer");
    auto whirlGroup = addLayer("uzumakiEndLayer");
    prologue_ = std::make_unique<PrologueLayer>(*this, v, prologueGroup, stageGroup);
    stage_ = std::make_unique<StageLayer>(*this, v, stageGroup);
    whirlpool_ = std::make_unique<WhirlpoolLayer>(*this, v, whirlGroup);
}

void SuizokukanScene::kitBuilt(StageVisit&) {
    if (auto* bar = itemList()) bar->group()->isVisible = false;
}

void SuizokukanScene::startPrologue(StageVisit&) {
    if (prologue_) prologue_->show();
}

void SuizokukanScene::startPlay(StageVisit&) {
    removePrologue();
    if (stage_) stage_->show();
}

void SuizokukanScene::handOver() {
    if (handOvers_++ > 0) return;
    if (stage_) stage_->show();
    removePrologue();
}

void SuizokukanScene::playEnding(StageVisit&, int n) {
    if (!stage_) return;
    if (isReplay()) {
        removePrologue();
        return stage_->showAnim(n);
    }
    stage_->runEnding(n);
}

// Called from the prologue's own hand-over too: the layer object goes after that call returns.
void SuizokukanScene::removePrologue() {
    if (!prologue_) return;
    prologue_->remove();
    views().erase("prologueLayer");
    retired_ = std::move(prologue_);
}

void SuizokukanScene::hide(const eng::SceneEvent& e) {
    StageFrame::hide(e);
    if (e.phase != "did") return;
    whirlpool_.reset();
    stage_.reset();
    prologue_.reset();
    retired_.reset();
}

} // namespace game::suizokukan
