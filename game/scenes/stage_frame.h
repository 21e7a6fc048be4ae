// StageFrame: the class every stage scene derives from. On top of the stage-scene base it
// gives a stage the visit's tables by name (`views`, the skeletons, the timer table), its layers
// in building order, the prologue's skip button, and an ending started as a step list. Every
// per-stage difference (the rows of both frames: wind-down, unlock call, skip, pauses, show and
// hide orders) is a rule in StageOptions, so a stage tells only its layers and play.
//
// How a stage uses it:
//   - its row: a StageOptions (stage_rules.h) with stageId and the rules that differ;
//   - buildStage: addLayer(...) for each layer in the order it lies, addSkelo(...) for each
//     skeleton; startPrologue / startPlay start the play;
//   - the decisive act: finishEnding(n) (first per visit wins), which calls playEnding(v, n);
//   - playEnding: startEnding(n, steps) (or beginEnding(n) and its own timeline); the last step
//     calls endEnding(), or the road's steps one by one (windDown, openResult, unlock);
//   - the skip button runs skipEnding() by the rules; a replay hides itself at openResult.
// Not here: the contract itself (StageScene), any stage's layers or endings.
#pragma once
#include "engine/display/display_object.h"
#include "game/modu/timer_additions.h"
#include "game/plugin/skelo/skelo_helper.h"
#include "game/scenes/stage_scene.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace game {

// Where addLayer puts a layer.
enum class LayerIn {
    Scene,   // the scene's group, above the layers made before it (below the front layer)
    Scroll,  // the frame-made scroll view's content
};

class StageFrame : public StageScene {
public:
    explicit StageFrame(StageOptions options, std::optional<StageFrameHooks> hooks = std::nullopt);

    // The visit's display objects by name (empty between visits): the frame's (frontLayer,
    // itemList, tapEffectZone, skipBtn, menuList, tapFilter, _footer, _cover, scrollView) and
    // the stage's.
    ViewTable& views();
    // The visit's skeleton of that name (null when none).
    SkeloAnimationPtr skelo(const std::string& name) const;
    // The visit's timer table (every timer the stage starts goes there).
    TimerTable& timers();

    // The stage's pause routine `pauseAnim`: every tween of the app, every running timer of the
    // table, every skeleton (they stay in the list).
    void pauseAnim();

    // What the stage's layers call while the visit runs:
    // A named layer, inserted above the ones made before it.
    eng::Ref<eng::Group> addLayer(const std::string& name, LayerIn where = LayerIn::Scene);
    // A skeleton of the visit under name: paused by the pause protocol, cut by the rules,
    // stopped when the visit ends.
    void addSkelo(const std::string& name, SkeloAnimationPtr skelo);

    // The prologue's skip button: visible at once, its listener run once by a tap (guarded by
    // the visit).
    void showPrologueSkip(std::function<void()> onSkip);
    // Ending n begins (beginEnding) and its steps run one after another in the visit's table,
    // each guarded by the visit.
    void startEnding(int n, const std::vector<Step>& steps);

private:
    ViewTable noViews_;  // what views() gives between visits
};

} // namespace game
