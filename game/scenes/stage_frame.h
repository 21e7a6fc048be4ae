// StageFrame: the frame that gomibako1 and the stages built like it (mario, takeuma, denchu,
// sea1, bee, depart, halloween, ribbon) share on top of the stage-scene contract: the visit's
// tables (`views`, `skelos`, the timer table), the road of an ending (bars hidden, step list,
// skip button for the ending, wind-down, hand-over), the skip button of a prologue, and the
// stages' own pause routine `pauseAnim`. Where stages differ the difference is a FrameOptions
// member or a virtual, so a stage tells only its layers and play.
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

// What a stage does just before its result overlay opens.
enum class WindDown {
    None,
    PauseAnim,     // the stage's own pause routine
    FadeOneShots,  // the one-shot sounds fade out
};

// How one stage's endings meet the frame.
struct FrameOptions {
    WindDown windDown = WindDown::None;
    bool skipRepeatsUnlock = false;  // the skip tells the model again (changes nothing new)
};

class StageFrame : public StageScene {
public:
    StageFrame(StageOptions options, FrameOptions frame, std::optional<StageFrameHooks> hooks = std::nullopt);

    const FrameOptions& frameOptions() const { return frame_; }

    // The visit's display objects by name: the frame's (prologueLayer, stageLayer, frontLayer,
    // itemList, tapEffectZone, skipBtn, menuList, tapFilter, _footer, _cover) and the stage's.
    std::map<std::string, eng::Ref<eng::DisplayObject>> views;
    // The visit's skeleton animations by name; the pause protocol and the hide reach them.
    std::map<std::string, SkeloAnimationPtr> skelos;
    // The visit's timer table (every timer the stage starts goes there).
    TimerTable& timers();

    // pauseAnim: every tween of the app, every running timer of the table, every skeleton.
    void pauseAnim();

    // What the stage's layers call while the visit runs:
    // A named layer of the stage, inserted above the ones made before it.
    eng::Ref<eng::Group> addLayer(const std::string& name);
    // A skeleton of the visit under name, stopped when the visit ends.
    void addSkelo(const std::string& name, SkeloAnimationPtr skelo);

    // The prologue's skip button: visible at once, its listener run once by a tap.
    void showPrologueSkip(std::function<void()> onSkip);
    // Ending n begins: the item bar and the menu bar go, the steps run one after another, and the
    // skip button is put up for n (visible only once n is unlocked, blocking taps either way).
    void startEnding(int n, const std::vector<Step>& steps);
    // The natural end of the ending under way: wind-down (not in a replay), then the hand-over.
    void endEnding();
    // The skip button's action for an ending: every tween and timer is cancelled, then the
    // hand-over (the model is told again only where the stage says so).
    virtual void skipEnding();

protected:
    void show(const eng::SceneEvent& e) override;
    void hide(const eng::SceneEvent& e) override;

private:
    void collectFrameViews();

    FrameOptions frame_;
};

} // namespace game
