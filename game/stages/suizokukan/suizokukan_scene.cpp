/*
 * Frames one visit to the aquarium: the base class builds the prologue and stage layer, and the
 * whirlpool layer is then made for the same visit. The prologue leads into play through handOver,
 * while endings go to the stage layer, either as its own act or as a whole replay.
 */
#include "game/stages/suizokukan/suizokukan_scene.h"

#include "game/app.h"
#include "game/models/stage.h"

namespace game::suizokukan {

StageOptions SuizokukanScene::stageOptions() {
    StageOptions o;
    o.stageId = kStageId;
    o.frontLayerFirst = true;
    o.endings = exitA();
    return o;
}

// The clear ending's sounds are ready before its first event (a repeated file loads once).
SuizokukanScene::SuizokukanScene(std::optional<StageFrameHooks> hooks) : PrologueStage(stageOptions(), std::move(hooks)) {
    for (const auto& e : sameEndSounds()) app().sound.prepare(app().settings.AudioDir + e.sound);
}

SuizokukanScene::~SuizokukanScene() = default;

SkeloAnimationPtr SuizokukanScene::loadSkeleton(kit::StageSkeleton spec, eng::Ref<eng::Group> into) {
    return kit::loadStageSkeleton(*this, kSkeloDir, spec, std::move(into));
}

void SuizokukanScene::buildStage(StageVisit& v) {
    handOvers_ = 0;
    PrologueStage::buildStage(v);
    whirlpool_ = std::make_unique<WhirlpoolLayer>(*this, v, addLayer("uzumakiEndLayer"));
}

void SuizokukanScene::kitBuilt(StageVisit&) {
    if (auto* bar = itemList()) bar->group()->isVisible = false;
}

void SuizokukanScene::startPrologue(StageVisit&) {
    if (prologue()) prologue()->show();
}

void SuizokukanScene::handOver() {
    ++handOvers_;
    // whenPrologueEnds returns a callable, which the second pair of parentheses runs at once;
    // between visits only the count rises.
    if (auto* v = visit()) whenPrologueEnds(*v)();
}

void SuizokukanScene::playEnding(StageVisit&, int n) {
    if (!stage()) return;
    if (isReplay()) {
        removePrologue();
        return stage()->showAnim(n);
    }
    stage()->runEnding(n);
}

void SuizokukanScene::hide(const eng::SceneEvent& e) {
    PrologueStage::hide(e);
    // The base class handles the event first; the whirlpool layer lasts until the "did" phase.
    if (e.phase == "did") whirlpool_.reset();
}

} // namespace game::suizokukan
