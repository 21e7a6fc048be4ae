#include "game/stages/kareshi_sagasu/kareshi_sagasu_scene.h"

#include "game/models/stage.h"
#include "game/stages/kareshi_sagasu/house_steps.h"
#include "game/stages/kareshi_sagasu/neighbour_room.h"
#include "game/stages/kareshi_sagasu/prologue_layer.h"
#include "game/stages/kareshi_sagasu/stage_layer.h"
#include "game/stages/kit/stage_skeleton.h"

namespace game::kareshi_sagasu {

namespace {

// The ending functions of the stage layer by ending number.
const char* endingKey(int n) {
    switch (n) {
    case 1: return anim::clear;
    case 2: return anim::floor;
    case 3: return anim::wall;
    case 4: return anim::pillar;
    default: return "";
    }
}

} // namespace

StageOptions KareshiSagasuScene::stageOptions() {
    StageOptions o;
    o.stageId = kStageId;
    o.frontLayerFirst = true;
    o.endings = exitA(Endings::of({1}));  // the exit itself clears the stage for ending 1
    return o;
}

KareshiSagasuScene::KareshiSagasuScene(std::optional<StageFrameHooks> hooks)
    : StageFrame(stageOptions(), std::move(hooks)) {}

KareshiSagasuScene::~KareshiSagasuScene() = default;

SkeloAnimationPtr KareshiSagasuScene::loadSkeleton(const SkeletonSpec& spec, eng::Ref<eng::Group> into) {
    return kit::loadStageSkeleton(*this, kSkeloDir, {spec.name, spec.files, spec.animation, spec.x, spec.y, spec.loop},
                                  std::move(into));
}

// Built in the order the rules give (prologue, neighbour's room, stage layer), laid bottom to
// top as prologue, stage layer, neighbour's room.
void KareshiSagasuScene::buildStage(StageVisit& v) {
    auto prologueGroup = addLayer("prologueLayer");
    stageGroup_ = addLayer("stageLayer");
    auto roomGroup = addLayer("gunpeLayer");
    prologue_ = std::make_unique<PrologueLayer>(*this, v, prologueGroup, [this] {
        if (stage_) stage_->show();
        removePrologue();
    });
    room_ = std::make_unique<NeighbourRoom>(*this, v, roomGroup);
    stage_ = std::make_unique<StageLayer>(*this, v);
}

void KareshiSagasuScene::startPrologue(StageVisit&) {
    if (prologue_) prologue_->show();
}

void KareshiSagasuScene::startPlay(StageVisit&) {
    removePrologue();
    if (stage_) stage_->show();
}

// A replay starts play first and leaves the prologue built and unseen beneath the house.
void KareshiSagasuScene::playEnding(StageVisit&, int n) {
    if (!stage_) return;
    if (isReplay()) {
        stage_->show();
        return stage_->showOnlyAnim(n);
    }
    auto it = stage_->showAnim.find(endingKey(n));
    if (it != stage_->showAnim.end()) it->second();
}

// Called from the prologue's own hand-over too: the layer object goes after that call returns.
void KareshiSagasuScene::removePrologue() {
    if (!prologue_) return;
    prologue_->remove();
    views().erase("prologueLayer");
    retired_ = std::move(prologue_);
}

void KareshiSagasuScene::hide(const eng::SceneEvent& e) {
    StageFrame::hide(e);
    if (e.phase != "did") return;
    stage_.reset();
    room_.reset();
    prologue_.reset();
    retired_.reset();
    stageGroup_ = {};
}

} // namespace game::kareshi_sagasu
