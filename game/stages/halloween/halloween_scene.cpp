/*
 * Connects the stage frame's hooks to two layers, the prologue and the street, which are built for
 * a visit and dropped once the scene is hidden. The prologue hands over to the street through a
 * callback and a black fade; a retry goes to the street directly. Endings are played by the street
 * layer, while the scene adds the replay's music and the loss of the garlic. Callbacks that come
 * later check the layers again, because a hide may have reset them.
 */
#include "game/stages/halloween/halloween_scene.h"

#include "game/app.h"
#include "game/stages/halloween/prologue_layer.h"
#include "game/stages/halloween/stage_layer.h"
#include "game/stages/halloween/street_art.h"
#include "game/stages/kit/stage_skeleton.h"

namespace game::halloween {

namespace {

constexpr double kPrologueFade = 500;

} // namespace

// Static, because the constructor needs the options for the base class before this object's own
// members exist.
StageOptions HalloweenScene::stageOptions() {
    StageOptions o;
    o.stageId = kStageId;
    o.frontLayerFirst = true;  // the stage layer builds its items into it
    o.dispatch = Dispatch::RetryFirst;
    o.endings.unlock = UnlockCall::EndingUnlock;
    o.endings.skip = {.cut = {.tweens = TweenCut::CancelSceneTag, .timers = TimerCut::Cancel},
                      .then = SkipThen::NaturalEnd};
    return o;
}

HalloweenScene::HalloweenScene(std::optional<StageFrameHooks> hooks) : StageFrame(stageOptions(), std::move(hooks)) {}

// Defined here, where both layer types are complete; the header only declares them and the
// unique_ptr members need the full types to delete them.
HalloweenScene::~HalloweenScene() = default;

SkeloAnimationPtr HalloweenScene::loadSkeleton(const char* name, eng::Ref<eng::Group> into) {
    return kit::loadStageSkeleton(*this, kSkeloDir, skeletonSpec(name), std::move(into));
}

void HalloweenScene::buildStage(StageVisit& v) {
    // Both groups are added before either layer is built, prologue first, which puts the street
    // above it.
    auto prologueGroup = addLayer("prologueLayer");
    auto stageGroup = addLayer("stageLayer");
    prologue_ = std::make_unique<PrologueLayer>(*this, v, prologueGroup);
    stage_ = std::make_unique<StageLayer>(*this, v, stageGroup);
}

// The prologue's end or skip: black over the prologue, then the street cuts in.
void HalloweenScene::startPrologue(StageVisit& v) {
    if (!prologue_) return;
    prologue_->show(v.guard([this, &v] {
        if (!prologue_) return;
        auto layer = prologue_->layer();
        // The callback holds the group itself, so hiding it works even if the prologue object is
        // gone by the end of the fade.
        app().animation.showFadeBlackFilter(layer, kPrologueFade, v.guard([this, layer] {
            layer->isVisible = false;
            if (stage_) stage_->show();
        }));
    }));
}

// A retry leaves the prologue built and unseen.
void HalloweenScene::startPlay(StageVisit&) {
    if (stage_) stage_->show();
}

void HalloweenScene::playEnding(StageVisit&, int n) {
    // The prologue's show starts this same track; a replay gets it here.
    if (isReplay()) app().sound.playBgm(app().settings.AudioDir + "bgm/2halloween.mp3");
    if (stage_) stage_->showEnding(n);
}

// The Dracula ending takes the garlic off the bar before its result, skipped or not.
void HalloweenScene::naturalEnd(StageVisit&, int n) {
    if (n == 3 && stage_) stage_->takeItem("garlic");
    endEnding();
}

void HalloweenScene::cutStage(StageVisit&, int n, CutFor why) {
    // A cut for another reason than a skip leaves the street layer as it is.
    if (why == CutFor::Skip && stage_) stage_->cutEnding(n);
}

// Only stops what runs. The layers stay alive until the hide's "did" phase.
void HalloweenScene::stageHidden(StageVisit&) {
    if (prologue_) prologue_->stop();
    if (stage_) stage_->stop();
}

void HalloweenScene::hide(const eng::SceneEvent& e) {
    // The base goes first, while both layers still exist for it to call on; they are then freed in
    // the reverse of their build order.
    StageFrame::hide(e);
    if (e.phase != "did") return;
    stage_.reset();
    prologue_.reset();
}

} // namespace game::halloween
