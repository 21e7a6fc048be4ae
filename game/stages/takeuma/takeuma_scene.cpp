/*
 * Connects the stage frame's calls to the park's layers. A visit builds the sky, the prologue and
 * the play layer, then the items once the kit exists. After that the frame starts the prologue,
 * play or an ending, and the calls pass to whichever layer is concerned.
 */
#include "game/stages/takeuma/takeuma_scene.h"

#include "game/stages/kit/prologue_stage.h"
#include "game/stages/takeuma/ball_ending.h"
#include "game/stages/takeuma/clear_ending.h"
#include "game/stages/takeuma/gardener_ending.h"
#include "game/stages/takeuma/sky_layer.h"

namespace game::takeuma {

// Being static matters: the constructor calls it to fill the base class before this object's own
// members exist.
StageOptions TakeumaScene::stageOptions() {
    StageOptions o;
    o.stageId = kStageId;
    o.endings.windDown = {.fadesOneShots = true};
    o.endings.order = {{1, EndOrder::ResultFirst}};
    o.endings.unlock = UnlockCall::EndingUnlock;
    o.endings.skip = {.cut = {.tweens = TweenCut::CancelSceneTag, .timers = TimerCut::Cancel},
                      .then = SkipThen::NaturalEnd};
    return o;
}

TakeumaScene::TakeumaScene(std::optional<StageFrameHooks> hooks) : StageFrame(stageOptions(), std::move(hooks)) {}

void TakeumaScene::buildStage(StageVisit& v) {
    createSkyLayer(*this);
    prologue_ = std::make_unique<PrologueLayer>(*this, v);
    stage_ = std::make_unique<StageLayer>(*this, v);
}

void TakeumaScene::kitBuilt(StageVisit&) {
    if (stage_) stage_->makeItems();
}

void TakeumaScene::startPrologue(StageVisit& v) {
    // Without a prologue layer the start falls back to a retry's start, which has no entrance.
    if (!prologue_) return startPlay(v);
    prologue_->show(v.guard([this] {
        if (stage_) stage_->show(false);
    }));
}

void TakeumaScene::startPlay(StageVisit&) {
    removePrologue();
    if (stage_) stage_->show(true);
}

void TakeumaScene::playEnding(StageVisit&, int n) {
    if (!stage_) return;
    // In play the park is already in the right state; only a replay has to drop the prologue and
    // set the park up before the sequence.
    if (isReplay()) {
        removePrologue();
        stage_->prepareReplay(n);
    }
    if (n == 1) playClearEnding(*stage_);
    else if (n == 2) playGardenerEnding(*stage_);
    else playBallEnding(*stage_);
}

// A skip lands here once the rules cut every timer and the scene's tweens.
void TakeumaScene::naturalEnd(StageVisit&, int n) {
    if (!stage_) return endEnding();
    if (n == 2) return closeGardenerEnding(*stage_);
    if (n == 3) return closeBallEnding(*stage_);
    endEnding();
}

void TakeumaScene::stageHidden(StageVisit&) {
    if (prologue_) prologue_->stop();
    if (stage_) stage_->stop();
}

void TakeumaScene::removePrologue() { kit::dropPrologue(*this, prologue_); }

void TakeumaScene::hide(const eng::SceneEvent& e) {
    StageFrame::hide(e);
    // The layers are freed only in the "did" phase, so code running earlier in the hide still
    // finds them. Pointers taken from prologue() or stage() end here.
    if (e.phase != "did") return;
    prologue_.reset();
    stage_.reset();
}

} // namespace game::takeuma
