/*
 * Fills in the stage frame's hooks for a park with a prologue. The build stores a hand-over
 * callback next to the new sky layer; prologueEnded() later spends it to start play, and
 * stageRemoved() drops both. An ending number goes to the stage layer, which either plays the full
 * ending or, in a replay, only its animation.
 */
#include "game/stages/park/park_scene.h"

#include "game/app.h"
#include "game/stages/kit/screen_scroll.h"
#include "game/stages/park/park_art.h"

namespace game::park {

StageOptions ParkScene::stageOptions() {
    StageOptions o;
    o.stageId = kStageId;
    o.frontLayerFirst = true;
    auto scroll = kit::screenScrollOptions();
    scroll.scrollWidth = 2 * kit::W;
    scroll.verticalScrollDisabled = true;
    o.scrollView = scroll;
    o.skeletonStep = false;
    o.hasShowOverlayScene = true;
    o.endings = exitB(TimerCut::Pause, true);
    // A skip stops the stage's own tweens only: the kit's ripples and notices finish.
    o.endings.skip.cut.tweens = TweenCut::CancelStage;
    o.hideTags = {kTransition};
    o.resumeSceneLast = true;
    return o;
}

ParkScene::ParkScene(std::optional<StageFrameHooks> hooks) : PrologueStage(stageOptions(), std::move(hooks)) {}

void ParkScene::buildStage(StageVisit& v) {
    PrologueStage::buildStage(v);  // the prologue, then the stage layer, in the scroll view
    sky_ = addLayer("skyLayer");
    toStage_ = whenPrologueEnds(v);
}

void ParkScene::kitBuilt(StageVisit& v) {
    kit::Motions(v).bgm("bgm/9yuuenchi.mp3", Sound::kMinBgmFade);
}

void ParkScene::startPrologue(StageVisit&) {
    if (prologue()) prologue()->show();
}

void ParkScene::prologueEnded() {
    // The callback is moved out and the member cleared before the call, so a second or nested call
    // finds nothing and play starts at most once per build.
    auto handOver = std::move(toStage_);
    toStage_ = nullptr;
    if (handOver) handOver();
}

void ParkScene::playEnding(StageVisit&, int n) {
    if (!stage()) return;
    if (isReplay()) return stage()->showAnim(n);
    stage()->runEnding(n);
}

void ParkScene::stageRemoved(StageVisit&) {
    sky_ = {};
    toStage_ = nullptr;
}

} // namespace game::park
