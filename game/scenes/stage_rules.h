// StageRules: how one stage scene differs from the others, declared as data. The base
// (StageScene, with StageFrame on top) reads these rules at every show, pause, ending, skip and
// hide; a stage states its row once and writes no glue of its own for any of them.
// Not here: what a stage plays (its layers, steps and endings), the kit views.
#pragma once
#include "engine/widget/scroll_view.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Some endings of a stage, or all of them.
struct Endings {
    bool all = false;
    std::vector<int> only{};

    static Endings none() { return {}; }
    static Endings every() { return {.all = true}; }
    static Endings of(std::initializer_list<int> ns) { return {.only = ns}; }
    bool has(int n) const;
};

// What a cut of the stage's work stops: the wind-down of a natural end, or a skip. The parts run
// in this order: the stage's own part (StageScene::cutStage), tweens, timers, skeletons,
// one-shot sounds.
enum class TweenCut {
    Keep,
    PauseAll,        // every tween of the app paused (and left so under the result)
    CancelSceneTag,  // the tweens tagged with the scene's name cancelled
    CancelAll,       // every tween of the app cancelled, whatever its tag
    // The stage's own: every tween on its layers, and those of the tags its hide cancels
    // (hideTags); the kit's front layer (tap ripples, the item bar's notices) runs on.
    CancelStage,
};
enum class TimerCut {
    Keep,
    Pause,   // every timer of the visit that still runs, paused
    Cancel,  // every timer of the visit cancelled and dropped
};
enum class SkeletonCut {
    Keep,         // they run on until the hide
    Stop,         // every skeleton of the visit stopped (kept, so the hide stops it again)
    StopAndDrop,  // stopped and dropped from the visit
};
struct Cut {
    TweenCut tweens = TweenCut::Keep;
    TimerCut timers = TimerCut::Keep;
    SkeletonCut skeletons = SkeletonCut::Keep;
    bool fadesOneShots = false;  // fadeOutActivePlayOnce (1000 ms)
};
// The stage's own pause routine `pauseAnim`: every tween, every running timer, every skeleton.
inline constexpr Cut kPauseAnim{.tweens = TweenCut::PauseAll, .timers = TimerCut::Pause, .skeletons = SkeletonCut::Stop};

// Where the wind-down falls in an ending's natural end.
enum class EndOrder {
    WindDownFirst,  // wind down, open the result, tell the model (the common road)
    ResultFirst,    // open the result, wind down, tell the model
    UnlockFirst,    // open the result, tell the model, wind down
};

// What the model is told for an ending above 1 (ending 1 always clears the stage).
enum class UnlockCall {
    UnlockEnding,  // Stage::unlockEnding(n): the item tutorial may show again
    EndingUnlock,  // Ending::unlock() of ending n itself
};

// What the skip button of an ending does once it is tapped, after its cut.
enum class SkipThen {
    OpenResult,  // the result opens as at the natural end (in a replay the scene hides)
    NaturalEnd,  // the stage's natural end runs at once (StageScene::naturalEnd), unlock included
};
struct SkipRule {
    Cut cut{};
    SkipThen then = SkipThen::OpenResult;
    // With OpenResult: the endings whose skip tells the model again (a seen ending: nothing new
    // unlocks, a clear saves again).
    Endings repeatsUnlock{};
};

// The road of every ending of the stage.
struct EndingRules {
    Cut windDown{};                  // before (or after) the result, by `order`
    std::map<int, EndOrder> order{}; // per ending; WindDownFirst where absent
    UnlockCall unlock = UnlockCall::UnlockEnding;
    SkipRule skip{};
    // The result text per ending; "clear" for 1 and "miss" for the others where absent.
    std::map<int, std::string> results{};

    EndOrder orderOf(int n) const;
    std::string resultOf(int n) const;
};

// The two ways the six later stages leave an ending. Exit A: one handler for every ending cuts
// the scene's tweens, the skeletons, the timers and the one-shots and opens the result; the
// natural end does the same, then tells the model. Exit B: the skip cuts all tweens and pauses
// or cancels the timers, the skeletons run on; the natural end opens the result and tells it.
EndingRules exitA(Endings skipRepeatsUnlock = Endings::none());
EndingRules exitB(TimerCut timers, bool fadesOneShots);

// The order of the tests in show "did".
enum class Dispatch {
    ReplayFirst,  // replay, retry, play
    RetryFirst,   // retry, replay, play
};

// How the menu bar's menu and hint buttons touch the scene.
enum class MenuHooks {
    None,
    PauseProtocol,  // onOpen pauseAnimation, onClose resumeAnimation (set in show "will")
};

struct StageOptions {
    std::string stageId{};

    // Show "will".
    bool frontLayerFirst = false;     // the front layer exists before the stage's layers are built
    bool footerBeforeLayers = false;  // the footer advert is asked for before the layers are built
    bool itemBarTimers = false;       // item popups pause the visit's running timers too
    // A scroll view the frame makes in the scene group for the stage's layers (addLayer's
    // LayerIn::Scroll), stored as views "scrollView".
    std::optional<eng::ScrollViewOptions> scrollView{};
    MenuHooks menuHooks = MenuHooks::None;
    bool switchesIdleOff = false;  // idle-time interstitial off from show "will" to hide "will"
    Dispatch dispatch = Dispatch::ReplayFirst;

    // The pause protocol.
    bool countsPauses = false;        // nested pauses need as many resumes
    bool pausesTaggedTweens = false;  // pause only the scene-tagged tweens (else every running one)
    bool skeletonStep = true;         // the pause stops running skeletons
    bool hasShowOverlayScene = false; // showOverlayScene fades one-shots and cancels the timers

    // The ending road.
    EndingRules endings{};

    // Hide.
    bool cancelsAllTweens = false;      // hide cancels every tween (else the scene-tagged ones)
    std::vector<std::string> hideTags{};  // further tween tags the hide cancels
    bool stopsMusicAtHide = true;       // else the music plays on until the next scene changes it
    bool resumeSceneLast = false;       // hide "did": the parent's resumeScene after the views go
};

} // namespace game
