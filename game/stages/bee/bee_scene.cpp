/*
 * Builds the bee stage's three layers for a visit, passes the frame's calls on to them and closes
 * an ending. The bees start through the prologue's end callback or directly from startPlay, and
 * both lead to the stage layer's show. An ending plays in the stage layer and comes back to
 * sequenceEnd. The layers are freed in the "did" phase of hide, so calls test the pointers first.
 */
#include "game/stages/bee/bee_scene.h"

#include "game/app.h"
#include "game/stages/kit/prologue_stage.h"

namespace game::bee {

// Static because the constructor needs the options for the base class, before this object's own
// members exist.
StageOptions BeeScene::stageOptions() {
    StageOptions o;
    o.stageId = kStageId;
    o.countsPauses = true;
    o.pausesTaggedTweens = true;
    o.switchesIdleOff = true;
    o.dispatch = Dispatch::RetryFirst;
    o.endings.windDown = {.fadesOneShots = true};
    o.endings.unlock = UnlockCall::EndingUnlock;
    o.endings.results = {{2, "failure"}};
    o.endings.skip = {.then = SkipThen::NaturalEnd};
    return o;
}

BeeScene::BeeScene(std::optional<StageFrameHooks> hooks) : StageFrame(stageOptions(), std::move(hooks)) {}

void BeeScene::buildStage(StageVisit& v) {
    // Without this reset, sequenceEnd would return at once on a later visit and its ending would
    // never close.
    sequenceEnded_ = false;
    sky_ = std::make_unique<SkyLayer>(*this, v);
    prologue_ = std::make_unique<PrologueLayer>(*this, v);
    stage_ = std::make_unique<StageLayer>(*this, v);
}

void BeeScene::startPrologue(StageVisit& v) {
    if (prologue_) prologue_->show(v.guard([this] {
        if (stage_) stage_->show();
    }));
    if (sky_) sky_->show();
}

void BeeScene::startPlay(StageVisit&) {
    removePrologue();
    if (stage_) stage_->show();
    if (sky_) sky_->show();
}

void BeeScene::playEnding(StageVisit& v, int n) {
    if (!stage_) return;
    auto onEnd = v.guard([this, &v, n] { sequenceEnd(v, n); });
    if (isReplay()) {
        removePrologue();
        stage_->hideCouple();  // as play hides them before its sequences
    }
    // Any number other than 1 plays the failure.
    if (n == 1) stage_->showSuccessAnim(onEnd);
    else stage_->showFailureAnim(onEnd);
    if (isReplay() && sky_) sky_->show();
}

// The skip runs the sequence's end at once.
void BeeScene::naturalEnd(StageVisit& v, int n) { sequenceEnd(v, n); }

// The one-shots fade and the garden stops (the wind-down's cut); then the result, for the clear
// a second later. A replay hides at once.
void BeeScene::sequenceEnd(StageVisit& v, int n) {
    // The skeleton's completion and the skip can both lead here; the first one wins.
    if (sequenceEnded_) return;
    sequenceEnded_ = true;
    if (isReplay()) {
        // A replay does not go through windDown, so the fade and the stop are called directly.
        app().sound.fadeOutActivePlayOnce();
        if (stage_) stage_->stop();
        return endEnding();
    }
    windDown();
    if (n == 1) v.after("", kClearResultAfter, [this](const eng::TimerEvent&) { endEnding(); });
    else endEnding();
}

void BeeScene::cutStage(StageVisit&, int, CutFor why) {
    if (why == CutFor::WindDown && stage_) stage_->stop();
}

// Without a stage layer there is no spawn table, so the visit's own table stands in.
TimerTable& BeeScene::protocolTimers(StageVisit& v) { return stage_ ? stage_->game().gameTimers() : v.timers(); }

void BeeScene::stageHidden(StageVisit&) {
    if (sky_) sky_->stop();
    if (prologue_) prologue_->stop();
    if (stage_) stage_->stop();
}

void BeeScene::removePrologue() { kit::dropPrologue(*this, prologue_); }

void BeeScene::hide(const eng::SceneEvent& e) {
    // The base runs first, while the layers still exist; they are freed only after that.
    StageFrame::hide(e);
    if (e.phase != "did") return;
    sky_.reset();
    prologue_.reset();
    stage_.reset();
}

} // namespace game::bee
