#include "game/stages/ribbon/ribbon_scene.h"

#include "game/models/stage.h"
#include "game/stages/ribbon/park_endings.h"
#include "game/stages/ribbon/prologue_layer.h"
#include "game/stages/ribbon/stage_layer.h"

namespace game::ribbon {

StageOptions RibbonScene::stageOptions() {
    StageOptions o;
    o.stageId = kStageId;
    o.frontLayerFirst = true;  // the stage layer builds its items into it
    return o;
}

RibbonScene::RibbonScene(std::optional<StageFrameHooks> hooks) : StageFrame(stageOptions(), std::move(hooks)) {}

RibbonScene::~RibbonScene() = default;

SkeloAnimationPtr RibbonScene::loadSkeleton(const char* name, eng::Ref<eng::Group> into) {
    return kit::loadStageSkeleton(*this, kSkeloDir, skeletonSpec(name), std::move(into));
}

// The sky lies lowest; it is the only thing of its layer.
void RibbonScene::buildStage(StageVisit& v) {
    auto sky = addLayer("skyLayer");
    auto stageGroup = addLayer("stageLayer");
    auto prologueGroup = addLayer("prologueLayer");
    loadSkeleton(skel::sky, sky);
    stage_ = std::make_unique<StageLayer>(*this, v, stageGroup);
    prologue_ = std::make_unique<PrologueLayer>(*this, v, prologueGroup, [this] {
        if (stage_) stage_->show();
    });
}

void RibbonScene::showSky() {
    if (auto s = skelo(skel::sky)) s->startAnimation();
}

void RibbonScene::startPrologue(StageVisit&) {
    showSky();
    if (prologue_) prologue_->show();
}

// A retry leaves the prologue built and unseen.
void RibbonScene::startPlay(StageVisit&) {
    showSky();
    if (stage_) stage_->show();
}

void RibbonScene::playEnding(StageVisit&, int n) {
    if (isReplay()) showSky();
    if (stage_) stage_->showEnding(n, isReplay());
}

// The ending's wind-down and its skip stop its skeleton alone; the park plays on.
void RibbonScene::cutStage(StageVisit&, int n, CutFor) {
    if (auto s = skelo(endingSkeleton(n))) s->stopAnimation();
}

void RibbonScene::stageHidden(StageVisit&) {
    if (auto s = skelo(skel::sky)) s->stopAnimation();
    if (stage_) stage_->stop();
    if (prologue_) prologue_->stop();
}

void RibbonScene::hide(const eng::SceneEvent& e) {
    StageFrame::hide(e);
    if (e.phase != "did") return;
    stage_.reset();
    prologue_.reset();
}

} // namespace game::ribbon
