/*
 * Passes the stage frame's phases on to one TerraceLayer, which buildStage() makes and hide()
 * destroys. The hooks that use the layer test for it first, so a phase without one does nothing.
 * The couple's meal is dropped separately on a skip and when the stage is hidden, as its timers
 * are not in the visit's table.
 */
#include "game/stages/openterrace/openterrace_scene.h"

#include "game/stages/openterrace/terrace_art.h"
#include "game/stages/openterrace/terrace_layer.h"
#include "game/stages/openterrace/terrace_steps.h"

namespace game::openterrace {

StageOptions OpenterraceScene::stageOptions() {
    StageOptions o;
    o.stageId = kStageId;
    o.frontLayerFirst = true;
    o.endings = exitA();
    o.endings.windDown = {.fadesOneShots = true};  // the natural end opens the result itself
    return o;
}

OpenterraceScene::OpenterraceScene(std::optional<StageFrameHooks> hooks)
    : StageFrame(stageOptions(), std::move(hooks)) {}

// Defined here, where TerraceLayer is a complete type, as the owning pointer needs to delete it.
OpenterraceScene::~OpenterraceScene() = default;

void OpenterraceScene::buildStage(StageVisit& v) {
    stageGroup_ = addLayer("stageLayer");
    smallKanojo_ = addLayer("smallKanojoLayer");
    terrace_ = std::make_unique<TerraceLayer>(*this, v, stageGroup_);
}

void OpenterraceScene::startPrologue(StageVisit&) {
    if (!terrace_) return;
    terrace_->showPrologue();
    terrace_->show(false);
}

void OpenterraceScene::startPlay(StageVisit&) {
    if (!terrace_) return;
    terrace_->show(true);
    terrace_->scrollTo(std::nullopt, kLowerHalf, kRetryScroll);
}

void OpenterraceScene::playEnding(StageVisit&, int n) {
    if (!terrace_) return;
    if (isReplay()) {
        terrace_->show(false);
        return terrace_->showOnlyAnim(n);
    }
    terrace_->playEnding(n);
}

// A skip drops the meal with the stage's timers; a natural end leaves it running on.
void OpenterraceScene::cutStage(StageVisit&, int, CutFor why) {
    if (why == CutFor::Skip && terrace_) terrace_->meal().drop();
}

void OpenterraceScene::stageHidden(StageVisit&) {
    if (terrace_) terrace_->meal().drop();
}

void OpenterraceScene::hide(const eng::SceneEvent& e) {
    // The frame goes first, while terrace_ still exists for the hooks.
    StageFrame::hide(e);
    if (e.phase != "did") return;
    // The layer was built on stageGroup_, so it is destroyed before that handle is cleared.
    terrace_.reset();
    stageGroup_ = {};
    smallKanojo_ = {};
}

} // namespace game::openterrace
