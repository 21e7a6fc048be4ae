/*
 * Owns the parts of a stage with three floors and steers them through prologue, play, endings and
 * replays. buildStage() creates the floors, kitBuilt() adds the items and ties pausing to the menu
 * and hint buttons, and hide() takes it all down again. The start functions drop the prologue
 * before the floors run; playEnding() picks the ending by number, after replay() has set the scene
 * if there was no play before it.
 */
#include "game/stages/depart/depart_scene.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/overlays/depart_nakama_popup.h"
#include "game/stages/depart/endings.h"
#include "game/stages/depart/first_floor.h"
#include "game/stages/depart/floor_buttons.h"
#include "game/stages/depart/prologue_layer.h"
#include "game/stages/depart/second_floor.h"
#include "game/stages/depart/store_items.h"
#include "game/stages/depart/third_floor.h"
#include "game/stages/kit/prologue_stage.h"

namespace game::depart {

StageOptions DepartScene::stageOptions() {
    StageOptions o;
    o.stageId = kStageId;
    o.frontLayerFirst = true;  // the floors' items go into it
    o.itemBarTimers = true;
    o.hasShowOverlayScene = true;
    o.endings.windDown = {.fadesOneShots = true};
    o.endings.skip = {.cut = {.fadesOneShots = true}};
    return o;
}

DepartScene::DepartScene(std::optional<StageFrameHooks> hooks) : StageFrame(stageOptions(), std::move(hooks)) {}

DepartScene::~DepartScene() = default;

void DepartScene::buildStage(StageVisit& v) {
    flags_ = {};
    playStarts_ = 0;
    motions_ = std::make_unique<kit::Motions>(v);
    prologue_ = std::make_unique<PrologueLayer>(*this, v);
    first_ = std::make_unique<FirstFloor>(*this, v);
    second_ = std::make_unique<SecondFloor>(*this, v);
    third_ = std::make_unique<ThirdFloor>(*this, v);
    buttons_ = std::make_unique<FloorButtons>(*this, v);
}

void DepartScene::kitBuilt(StageVisit& v) {
    items_ = std::make_unique<StoreItems>(*this, v);
    auto pause = v.guard([this] { pauseAnim(); });
    auto resume = v.guard([this] { resumeAnim(); });
    for (auto* button : {&menuList()->menu(), &menuList()->hint()}) {
        button->onOpen = pause;
        button->onClose = resume;
    }
}

// Tweens pause across the engine, timers just for this visit. Handles are added to the list and
// not put in its place, so after two pauses in a row one resume still reaches the timers of both.
void DepartScene::pauseAnim() {
    app().engine().tweens().pauseAll();
    if (!visit()) return;
    for (auto h : visit()->timers().pauseAll()) pauseTimers_.push_back(h);
}

void DepartScene::resumeAnim() {
    app().engine().tweens().resumeAll();
    if (visit()) visit()->timers().resume(pauseTimers_);
    pauseTimers_.clear();
}

void DepartScene::showFlorAnimation() {
    if (first_) first_->show();
    if (second_) second_->show();
    if (third_) third_->show();
}

void DepartScene::disableTap() {
    if (auto* f = tapFilter()) f->disableTap();
}

void DepartScene::enableTap() {
    if (auto* f = tapFilter()) f->enableTap();
}

void DepartScene::showCompanionPopup(const std::string& image) {
    eng::SceneOptions o;
    o.isModal = true;
    o.params = {{"image", image}};
    hooks().overlay(DepartNakamaPopup::kName, o);
}

// The animations of all three floors start here, though this makes just the first floor visible.
void DepartScene::startFloors() {
    ++playStarts_;
    if (first_) first_->layer()->isVisible = true;
    showFlorAnimation();
}

void DepartScene::startPrologue(StageVisit&) {
    if (prologue_) prologue_->show();
}

void DepartScene::startPlay(StageVisit&) {
    removePrologue();
    startFloors();
}

void DepartScene::removePrologue() { kit::dropPrologue(*this, prologue_); }

// A number without an ending goes straight to endEnding(), so the scene is not left waiting.
void DepartScene::playEnding(StageVisit&, int n) {
    if (isReplay()) replay(n);
    switch (n) {
    case 1: playClearEnding(*this); break;
    case 2: playCurtainEnding(*this); break;
    case 3: playFanEnding(*this); break;
    case 4: playGekikaraEnding(*this); break;
    default: endEnding(); break;
    }
}

// A replay starts from the ending's trigger, with what the trigger needs in place.
void DepartScene::replay(int n) {
    // The first floor stands for the others in the null check below: buildStage() creates the
    // floors together and hide() drops them together.
    removePrologue();
    if (!first_) return;
    first_->prepareReplay(n == 1);
    // The third look, as a tap makes it: without it her walking loop runs over the aunt's scene.
    if (n == 2) first_->openCurtainRight();
    if (n != 4) return;
    // Ending 4 plays on the third floor. A replay has not been through startFloors(), so the floor
    // is made visible and its animation started here.
    first_->layer()->isVisible = false;
    third_->layer()->isVisible = true;
    third_->show();
}

// Acts just when ending 3 is skipped, stopping two animations of the first floor; other endings
// and other reasons for a cut leave the floors alone.
void DepartScene::cutStage(StageVisit&, int n, CutFor why) {
    if (n != 3 || why != CutFor::Skip || !first_) return;
    first_->madoWareru()->stopAnimation();
    first_->baibaikin()->stopAnimation();
}

void DepartScene::hide(const eng::SceneEvent& e) {
    StageFrame::hide(e);
    // The parts stay until the scene is fully hidden, as they may still be on screen in the
    // earlier phase. They go in the reverse of the order they were built in, and the saved timer
    // handles go too, so the next visit cannot resume old ones.
    if (e.phase != "did") return;
    items_.reset();
    buttons_.reset();
    third_.reset();
    second_.reset();
    first_.reset();
    prologue_.reset();
    motions_.reset();
    pauseTimers_.clear();
    flags_ = {};
}

} // namespace game::depart
