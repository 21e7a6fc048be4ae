/*
 * Sets the stage frame's options, builds the layers of a visit and hands the frame's calls for
 * prologue, play and endings on to Town. buildStage creates Town, SkyLayer and AnimLayer, which
 * reach each other through the scene, and hide destroys them in its "did" phase. Calls to Town are
 * therefore guarded by a null check. The held channels belong to the scene itself and are stopped
 * when an ending is cut or the stage is hidden.
 */
#include "game/stages/mario/mario_scene.h"

#include "game/app.h"
#include "game/stages/mario/anim_layer.h"
#include "game/stages/mario/sky_layer.h"
#include "game/stages/mario/town.h"
#include "game/stages/mario/town_art.h"

namespace game::mario {

StageOptions MarioScene::stageOptions() {
    StageOptions o;
    o.stageId = kStageId;
    o.frontLayerFirst = true;
    o.footerBeforeLayers = true;
    o.itemBarTimers = true;
    o.menuHooks = MenuHooks::PauseProtocol;
    o.switchesIdleOff = true;
    o.countsPauses = true;
    o.hideTags = {kRoadTag, kCloudTag};
    // The ordinary wind-down names timers and skeletons but no tweens; a skip, below, also cancels
    // every tween and drops the skeletons instead of just stopping them.
    o.endings.windDown = {.timers = TimerCut::Cancel, .skeletons = SkeletonCut::Stop, .fadesOneShots = true};
    o.endings.order = {{4, EndOrder::UnlockFirst}, {6, EndOrder::UnlockFirst}};
    o.endings.results = {{2, "failure"}, {3, "failure"}};
    o.endings.skip = {.cut = {.tweens = TweenCut::CancelAll, .timers = TimerCut::Cancel,
                              .skeletons = SkeletonCut::StopAndDrop, .fadesOneShots = true},
                      .repeatsUnlock = Endings::of({1})};
    return o;
}

// The bicycle's sound is in the cache before any show.
MarioScene::MarioScene(std::optional<StageFrameHooks> hooks) : StageFrame(stageOptions(), std::move(hooks)) {
    app().sound.prepare(app().settings.AudioDir + "se/46bicycle.mp3");
}

MarioScene::~MarioScene() = default;

SkeloAnimationPtr MarioScene::loadSkeleton(const char* name, eng::Ref<eng::Group> into) {
    return kit::loadStageSkeleton(*this, kSkeloDir, skeletonSpec(name), std::move(into));
}

void MarioScene::buildStage(StageVisit& v) {
    // This empties the table without stopping a channel; the stopping is done by stageHidden and
    // cutStage.
    sounds_ = {};
    auto bg = addLayer("bgLayer");
    auto stage = addLayer("stageLayer");
    auto skyGroup = addLayer("skyLayer");
    auto animGroup = addLayer("animLayer");
    for (auto name : {"animLayer2", "animLayer3", "animLayer4", "animLayer5"}) addLayer(name);
    auto sky = loadSkeleton(skel::sky, bg);
    views()["sky"] = sky->group();
    sky->startAnimation();
    town_ = std::make_unique<Town>(*this, v, stage);
    sky_ = std::make_unique<SkyLayer>(*this, v, skyGroup);
    anim_ = std::make_unique<AnimLayer>(*this, v, animGroup);
    app().sound.playBgm(app().settings.AudioDir + "bgm/14mario.mp3");
}

void MarioScene::startPrologue(StageVisit&) {
    if (town_) town_->showPrologue();
}

void MarioScene::startPlay(StageVisit&) {
    if (town_) town_->show();
}

void MarioScene::playEnding(StageVisit&, int n) {
    if (town_) town_->playEnding(n, isReplay());
}

// The leave step's part of the stage: its held channels. A skip of the bicycle ending also
// keeps its second part from starting.
void MarioScene::cutStage(StageVisit&, int n, CutFor why) {
    // Held channels stop for every ending and every reason; only the flag below depends on a skip
    // of ending 6.
    sounds_.stopAll();
    if (why == CutFor::Skip && n == 6 && town_) town_->finishedChariEnd = true;
}

void MarioScene::stageHidden(StageVisit&) { sounds_.stopAll(); }

void MarioScene::hide(const eng::SceneEvent& e) {
    // The frame's own hide runs first, in each phase, while the layers still exist. They are then
    // released in reverse order of their making, Town last.
    StageFrame::hide(e);
    if (e.phase != "did") return;
    anim_.reset();
    sky_.reset();
    town_.reset();
}

} // namespace game::mario
