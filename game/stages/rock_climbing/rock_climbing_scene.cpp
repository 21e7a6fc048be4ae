#include "game/stages/rock_climbing/rock_climbing_scene.h"

#include "game/app.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/stages/kit/stage_skeleton.h"
#include "game/stages/rock_climbing/clear_layer.h"
#include "game/stages/rock_climbing/prologue_layer.h"
#include "game/stages/rock_climbing/stage_layer.h"
#include "game/views/stage_kit.h"

namespace game::rock_climbing {

namespace {

// The starters by ending number.
const char* endingKey(int n) {
    switch (n) {
    case 1: return anim::clear;
    case 2: return anim::chick;
    case 3: return anim::ladder;
    case 4: return anim::stone;
    default: return "";
    }
}

// The skeleton each ending ends on.
const char* endingSkeleton(int n) {
    switch (n) {
    case 1: return "clearEnding";
    case 2: return "kotoriEnding";
    case 3: return "hashigoEnding";
    case 4: return "boroStoneEnding";
    default: return "";
    }
}

} // namespace

StageOptions RockClimbingScene::stageOptions() {
    StageOptions o;
    o.stageId = kStageId;
    o.frontLayerFirst = true;
    o.endings = exitB(TimerCut::Cancel, false);
    o.countsPauses = true;
    o.menuHooks = MenuHooks::PauseProtocol;
    o.switchesIdleOff = true;
    return o;
}

RockClimbingScene::RockClimbingScene(std::optional<StageFrameHooks> hooks)
    : StageFrame(stageOptions(), std::move(hooks)) {}

RockClimbingScene::~RockClimbingScene() = default;

SkeloAnimationPtr RockClimbingScene::loadSkeleton(const SkeletonSpec& spec) {
    // The prologue's skeletons lie at their layer's origin, the others at the centre.
    const bool prologue = spec.layer == SkeloLayer::Prologue;
    const double x = prologue ? 0 : kit::CENTER_X, y = prologue ? 0 : kit::CENTER_Y;
    const kit::StageSkeleton s{spec.name, spec.files, spec.animation, x, y, spec.loop};
    // Every skeleton into its layer at once: one left unplaced would sit in the display's root,
    // outside the scene, until play moves it, and stay there when the visit ends first.
    return kit::loadStageSkeleton(*this, kSkeloDir, s, layers_[spec.layer]);
}

void RockClimbingScene::buildStage(StageVisit& v) {
    auto sky = addLayer("skyAnimLayer");
    layers_[SkeloLayer::Prologue] = addLayer("prologueLayer");
    auto stageGroup = addLayer("stageLayer");
    layers_[SkeloLayer::Stage] = stageGroup;
    layers_[SkeloLayer::FallObj] = addLayer("fallObjAnimLayer");
    layers_[SkeloLayer::EndAnim] = addLayer("endAnimLayer");
    layers_[SkeloLayer::ClearAnim] = addLayer("clearAnimLayer");
    newImage(sky, app().settings.ImgDir + kPictureDir + "1/bg_sora.png", _stage->baseDir, kit::CENTER_X,
             kit::CENTER_Y);

    prologue_ = std::make_unique<PrologueLayer>(*this, v, layers_[SkeloLayer::Prologue], v.guard([this] {
        if (stage_) stage_->show(false);
    }));
    stage_ = std::make_unique<StageLayer>(*this, v, stageGroup);
    clear_ = std::make_unique<ClearLayer>(*this, v, layers_[SkeloLayer::ClearAnim]);
    auto happa = loadSkeleton(kHappaSkeleton);
    views()["happa"] = happa->group();
    views()["climbing"] = skelo("climbing")->group();
}

void RockClimbingScene::startPrologue(StageVisit&) {
    if (prologue_) prologue_->show();
}

void RockClimbingScene::startPlay(StageVisit&) {
    if (stage_) stage_->show(true);
}

// A replay starts play first, as a normal show would, then the ending's starter.
void RockClimbingScene::playEnding(StageVisit&, int n) {
    if (!stage_) return;
    if (isReplay()) stage_->show(false);
    auto it = stage_->showAnim.find(endingKey(n));
    if (it != stage_->showAnim.end()) it->second(isReplay());
}

// A skip stops the ending's skeleton and drops its listeners: its end must not open the
// result (or unlock) a second time.
void RockClimbingScene::cutStage(StageVisit&, int n, CutFor why) {
    if (why != CutFor::Skip) return;
    if (auto s = skelo(endingSkeleton(n))) {
        s->stopAnimation();
        s->state().clearListeners();
    }
}

void RockClimbingScene::stageHidden(StageVisit&) {
    for (auto name : {"happa", "climbing", "opening"})
        if (auto s = skelo(name)) s->stopAnimation();
}

void RockClimbingScene::hide(const eng::SceneEvent& e) {
    StageFrame::hide(e);
    if (e.phase != "did") return;
    clear_.reset();
    stage_.reset();
    prologue_.reset();
    layers_.clear();
}

} // namespace game::rock_climbing
