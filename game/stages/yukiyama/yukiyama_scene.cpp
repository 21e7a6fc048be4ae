/*
 * Builds the layers of one visit and passes control between them. Play begins either at the
 * prologue's end or directly, and both ways drop the prologue and show the snow stage, which then
 * runs the endings itself. The layer objects live from buildStage to the hide's "did" phase.
 */
#include "game/stages/yukiyama/yukiyama_scene.h"

#include "game/stages/kit/prologue_stage.h"
#include "game/stages/yukiyama/end_layers.h"
#include "game/stages/yukiyama/prologue_layer.h"
#include "game/stages/yukiyama/snow_art.h"
#include "game/stages/yukiyama/snow_layer.h"

namespace game::yukiyama {

StageOptions YukiyamaScene::stageOptions() {
    StageOptions o;
    o.stageId = kStageId;
    o.frontLayerFirst = true;
    o.endings = exitA();
    o.hideTags = {kFadeTag};
    return o;
}

YukiyamaScene::YukiyamaScene(std::optional<StageFrameHooks> hooks) : StageFrame(stageOptions(), std::move(hooks)) {}

YukiyamaScene::~YukiyamaScene() = default;

SkeloAnimationPtr YukiyamaScene::loadSkeleton(const char* name, eng::Ref<eng::Group> into) {
    return kit::loadStageSkeleton(*this, kSkeloDir, skeletonSpec(name), std::move(into));
}

void YukiyamaScene::buildStage(StageVisit& v) {
    skiped_ = false;
    auto stageGroup = addLayer("stageLayer");
    auto prologueGroup = addLayer("prologueLayer");
    auto danroGroup = addLayer("danroLayer");
    auto korogaruGroup = addLayer("korogaruLayer");
    prologue_ = std::make_unique<PrologueLayer>(*this, v, prologueGroup);
    danro_ = std::make_unique<DanroLayer>(*this, v, danroGroup);
    korogaru_ = std::make_unique<KorogaruLayer>(*this, v, korogaruGroup);
    stage_ = std::make_unique<SnowLayer>(*this, v, stageGroup);
}

void YukiyamaScene::startPrologue(StageVisit&) {
    if (prologue_) prologue_->show();
}

void YukiyamaScene::prologueEnded() {
    removePrologue();
    if (stage_) stage_->show();
    if (auto* bar = itemList()) bar->group()->isVisible = true;
}

void YukiyamaScene::startPlay(StageVisit&) {
    removePrologue();
    if (stage_) stage_->show();
}

void YukiyamaScene::playEnding(StageVisit&, int n) {
    if (!stage_) return;
    // In a normal run the stage is already on show and goes straight into its ending. A replay
    // comes without play before it, so the prologue is dropped and the stage shown first.
    if (!isReplay()) return stage_->runEnding(n);
    removePrologue();
    stage_->show();
    stage_->showOnlyAnim(n);
}

void YukiyamaScene::cutStage(StageVisit&, int, CutFor) { skiped_ = true; }

void YukiyamaScene::removePrologue() { kit::dropPrologue(*this, prologue_); }

// Only the view goes here; the layer object stays until the hide, so danro() is still non-null
// afterwards.
void YukiyamaScene::removeDanro() {
    if (danro_) danro_->remove();
    views().erase("danroLayer");
}

void YukiyamaScene::hide(const eng::SceneEvent& e) {
    StageFrame::hide(e);
    // Cleared after the frame's own "will" work, which therefore still sees the flag as the visit
    // left it.
    if (e.phase == "will") skiped_ = false;
    if (e.phase != "did") return;
    stage_.reset();
    prologue_.reset();
    danro_.reset();
    korogaru_.reset();
}

} // namespace game::yukiyama
