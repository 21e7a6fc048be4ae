// StageScene: the base every stage scene derives from. It keeps the contract the frame relies
// on: the name "scenes." + stage id, `_stage` while shown, the ways in (`retry`, `showAnimOnly`
// with `animId`), reporting an ending with the result overlay opened before the model is told,
// the pause protocol (`pauseAnimation`, `resumeAnimation`, counted or not), `showOverlayScene`,
// the parent's `resumeScene` when a replay hides, the footer advert and the idle interstitial.
// Each show makes a fresh StageVisit. A stage supplies its layers and its play through the
// hooks; the differences between stages are StageOptions.
// Not here: any stage's play, the kit views themselves (game/views), the result overlay.
#pragma once
#include "engine/anim/tweens.h"
#include "engine/io/json.h"
#include "engine/scene/scene.h"
#include "game/scenes/stage_visit.h"
#include "game/views/item_list_view.h"
#include "game/views/menu_list_view.h"
#include "game/views/skip_btn.h"
#include "game/views/stage_kit.h"
#include "game/views/tap_filter.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class Stage;

// A scene beneath a replay that wants to hear when the replay hides (the collection).
class ResumableScene {
public:
    virtual ~ResumableScene() = default;
    virtual void resumeScene() = 0;
};

// What a stage scene asks of the app around it (adverts, interstitials, scene changes).
using StageFrameHooks = kit::FrameHooks;

// How one stage differs within the contract.
struct StageOptions {
    std::string stageId;
    bool countsPauses = false;        // nested pauses need as many resumes
    bool pausesTaggedTweens = false;  // pause only the scene-tagged tweens (else every running one)
    bool cancelsAllTweens = false;    // hide cancels every tween (else the scene-tagged ones)
    bool skeletonStep = true;         // the pause stops running skeletons
    bool switchesIdleOff = false;     // idle interstitial off while shown
    bool hasShowOverlayScene = false; // showOverlayScene fades one-shots and cancels the timers
};

class StageScene : public eng::Scene {
public:
    static constexpr const char* kResultOverlay = "overlays.result";
    static constexpr const char* kStageList = "scenes.stage_list";
    static constexpr double kContentW = 640, kContentH = 1136;

    // Without hooks the scene uses the app's shell (its ad layer and interstitials).
    explicit StageScene(StageOptions options, std::optional<StageFrameHooks> hooks = std::nullopt);
    ~StageScene() override;

    static std::string sceneName(const std::string& stageId) { return "scenes." + stageId; }
    const StageOptions& options() const { return options_; }
    const StageFrameHooks& hooks() const { return hooks_; }

    // The scene's Stage while shown, null otherwise.
    Stage* _stage = nullptr;
    // The pause protocol.
    virtual void pauseAnimation();
    virtual void resumeAnimation();
    int pauseCount = 0;
    std::vector<eng::TimerHandle> activeTimers;
    std::vector<std::size_t> activeSkelos;  // places in the visit's skeletons
    // The result overlay's last call into the stage before it shows.
    virtual void showOverlayScene();
    bool hasShowOverlayScene() const { return options_.hasShowOverlayScene; }

    // The visit under way (null between visits).
    StageVisit* visit() { return visit_.get(); }
    bool isReplay() const { return replay_; }
    // Layers of the visit: the stage's own, and the kit's front layer above it.
    eng::Ref<eng::Group> stageLayer() const { return stageLayer_; }
    eng::Ref<eng::Group> frontLayer() const { return frontLayer_; }
    // The kit of the visit (made in show "will", gone when the scene hides).
    ItemListView* itemList() { return itemList_ ? &*itemList_ : nullptr; }
    SkipBtn* skipBtn() { return skipBtn_ ? &*skipBtn_ : nullptr; }
    TapFilter* tapFilter() { return tapFilter_ ? &*tapFilter_ : nullptr; }
    MenuListView* menuList() { return menuList_ ? &*menuList_ : nullptr; }
    eng::Ref<eng::Group> tapEffectZone() const { return tapEffect_; }
    // The banner placeholder under the footer advert and the cover picture on top.
    eng::Ref<eng::Image> footerPicture() const { return footer_; }
    eng::Ref<eng::Image> coverPicture() const { return cover_; }

    // The decisive act of ending n: the first per visit starts the ending (playEnding), later
    // ones do nothing and answer false.
    bool finishEnding(int n);
    // At the ending's end: in play the result overlay opens, then (with unlock) the model hears
    // of ending n; in a replay the scene hides itself. Once per visit.
    bool handOver(bool unlock = true);
    // The text the result overlay gets for ending n.
    virtual std::string resultFor(int n) const { return n == 1 ? "clear" : "miss"; }

protected:
    // The stage's layers, into stageLayer() (show "will").
    virtual void buildStage(StageVisit&) {}
    // After the kit is on the front layer: the stage's own use of it (hooks, hidden bars).
    virtual void kitBuilt(StageVisit&) {}
    // Start of play: with the prologue, or at once (a retry).
    virtual void startPrologue(StageVisit& v) { startPlay(v); }
    virtual void startPlay(StageVisit&) {}
    // Ending n's play; in play and in a replay alike. Calls handOver() at its end.
    virtual void playEnding(StageVisit&, int) { handOver(); }
    // Ending n unlocked through the Ending directly instead of unlockEnding.
    virtual bool unlocksEndingDirectly(int) const { return false; }
    // The stage's own part of hide "will" (music and sounds are stopped by the base).
    virtual void stageHidden(StageVisit&) {}

    void show(const eng::SceneEvent& e) override;
    void hide(const eng::SceneEvent& e) override;

private:
    void showWill(const eng::SceneEvent& e);
    void showDid(const eng::SceneEvent& e);
    void hideWill();
    void hideDid(const eng::SceneEvent& e);
    void buildKit();
    void placeFooter();
    void tellModel(int n);
    void leave();
    void clearPauseState();

    StageOptions options_;
    StageFrameHooks hooks_;
    std::unique_ptr<StageVisit> visit_;
    std::uint64_t generation_ = 0;
    bool replay_ = false;
    eng::Ref<eng::Group> visitRoot_, stageLayer_, frontLayer_, tapEffect_;
    eng::Ref<eng::Image> footer_, cover_;
    std::vector<eng::TweenHandle> pausedTweens_;
    std::optional<ItemListView> itemList_;
    std::optional<SkipBtn> skipBtn_;
    std::optional<TapFilter> tapFilter_;
    std::optional<MenuListView> menuList_;
};

} // namespace game
