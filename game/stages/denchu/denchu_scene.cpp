/*
 * Gives the stage frame its options for denchu and decides what plays: the prologue, an ending of
 * normal play, or an ending alone in a replay. The layers may be absent, so each is tested before
 * it is used.
 */
#include "game/stages/denchu/denchu_scene.h"

#include "engine/core/engine.h"
#include "game/app.h"

namespace game::denchu {

StageOptions DenchuScene::stageOptions() {
    StageOptions o;
    o.stageId = kStageId;
    o.frontLayerFirst = true;
    o.endings.windDown = kPauseAnim;
    o.endings.skip = {.then = SkipThen::NaturalEnd};
    o.endings.results = {{1, "clear"}, {2, "failure"}, {3, "failure"}};
    o.resumeSceneLast = true;
    return o;
}

DenchuScene::DenchuScene(std::optional<StageFrameHooks> hooks) : PrologueStage(stageOptions(), std::move(hooks)) {}

void DenchuScene::buildStage(StageVisit& v) {
    app().sound.playBgm(app().settings.AudioDir + kPrologueMusic);
    PrologueStage::buildStage(v);
}

void DenchuScene::startPrologue(StageVisit& v) {
    if (prologue()) prologue()->show(whenPrologueEnds(v));
}

void DenchuScene::playEnding(StageVisit&, int n) {
    if (!stage()) return;
    // Normal play goes through startEnding; a replay skips it and calls showAnimation directly.
    if (!isReplay()) return stage()->startEnding(n);
    removePrologue();  // a replay plays the ending alone, with neither prologue nor intro
    stage()->showAnimation(n);
}

void DenchuScene::resumeAnim() {
    // The tweens belong to the whole engine, so this resumes all of them, while the timers are
    // those of the current visit, if there is one.
    app().engine().tweens().resumeAll();
    if (visit()) visit()->timers().resumeAll();
}

} // namespace game::denchu
