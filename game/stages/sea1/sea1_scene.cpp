/*
 * Hands each of the frame's hooks to three layer objects that live for one visit: the backgrounds,
 * the prologue and the play layer. buildStage makes them, kitBuilt adds the rod and the music, and
 * then startPrologue, startPlay or playEnding sets things going. The prologue reaches the play
 * layer through its end callback. The hooks test the pointers first, since the prologue is dropped
 * early and hide frees all three.
 */
#include "game/stages/sea1/sea1_scene.h"

#include "game/app.h"
#include "game/models/ending.h"
#include "game/models/stage.h"
#include "game/stages/kit/prologue_stage.h"
#include "game/stages/sea1/miss_ending.h"

namespace game::sea1 {

namespace {

constexpr int kMusicFade = 100;

// The ambience the endings stop: the sea's and the gulls' loops, and the old man's and the
// heroine's sounds of ending 2.
const char* const kAmbience[] = {Backgrounds::kWaveSound, StageLayer::kGulls, "怒る音", "謝る音"};

} // namespace

StageOptions Sea1Scene::stageOptions() {
    StageOptions o;
    o.stageId = kStageId;
    o.menuHooks = MenuHooks::PauseProtocol;
    o.countsPauses = true;
    o.skeletonStep = false;
    o.endings.skip = {.cut = {.tweens = TweenCut::CancelAll, .timers = TimerCut::Pause}};
    o.stopsMusicAtHide = false;
    o.hideTags = {"ボートが移動する", "ボートのアニメ", "walkingAnim", "kareshiFirstAnim", "kanojoFirstAnim", "boatAnim",
                  "moveBackgroud", "ojisanWalkAnim", "tapAreaOjisan", "kareshiEscape", "jumpKanojo",
                  "fishingKareshi", "showLastAnim", "gameOverKareshi", "gameOverOjisan", "gameOverKanojo"};
    return o;
}

// stageOptions is static because it runs here, before the base class exists.
Sea1Scene::Sea1Scene(std::optional<StageFrameHooks> hooks) : StageFrame(stageOptions(), std::move(hooks)) {}

// The backgrounds come first: both other layers are given a reference to them.
void Sea1Scene::buildStage(StageVisit& v) {
    backgrounds_ = std::make_unique<Backgrounds>(*this, v);
    prologue_ = std::make_unique<PrologueLayer>(*this, v, *backgrounds_);
    stage_ = std::make_unique<StageLayer>(*this, v, *backgrounds_);
}

void Sea1Scene::kitBuilt(StageVisit&) {
    if (stage_) stage_->makeItems();
    app().sound.playBgm(app().settings.AudioDir + "bgm/8sea.mp3", kMusicFade);
}

void Sea1Scene::startPrologue(StageVisit& v) {
    if (backgrounds_) backgrounds_->show();
    if (!prologue_) return startPlay(v);
    // The prologue is dropped before the chase shows.
    prologue_->show(v.guard([this] {
        removePrologue();
        if (stage_) stage_->show();
    }));
}

void Sea1Scene::startPlay(StageVisit&) {
    if (backgrounds_) backgrounds_->show();
    removePrologue();
    if (stage_) stage_->show();
}

void Sea1Scene::playEnding(StageVisit&, int n) {
    if (!stage_) return;
    if (isReplay()) {
        if (backgrounds_) backgrounds_->show();
        removePrologue();
    }
    // In live play StageLayer::show has already scheduled ending 2, so here its sequence plays
    // directly; a replay never ran show and has to schedule it.
    const bool replay = isReplay();
    if (n == 1) stage_->showSuccessAnim(replay);
    else if (replay) stage_->showFailureAnim(true);
    else playMissEnding(*stage_);
}

// The wind-down of either ending, and the skip: the ambience stops with its last sounds.
void Sea1Scene::cutStage(StageVisit& v, int, CutFor why) {
    // A skip needs no cancelling by key, as its cut in stageOptions pauses the timers.
    if (why == CutFor::WindDown)
        for (auto key : kAmbience) v.cancelTimer(key);
    // Cancelling a timer prevents the next cry, not the one now sounding, so the channels are
    // stopped as well.
    if (stage_) stage_->stopGull();
    if (backgrounds_) backgrounds_->stopWave();
}

void Sea1Scene::stageHidden(StageVisit&) {
    if (backgrounds_) backgrounds_->forgetWave();
}

// Called from the prologue's own end too: the layer object goes last thing in that call.
void Sea1Scene::removePrologue() { kit::dropPrologue(*this, prologue_); }

// The layers are freed at "did", after the frame's own hide; those that refer to the backgrounds
// go before them.
void Sea1Scene::hide(const eng::SceneEvent& e) {
    StageFrame::hide(e);
    if (e.phase != "did") return;
    prologue_.reset();
    stage_.reset();
    backgrounds_.reset();
}

} // namespace game::sea1
