// StageScene: the base every stage scene derives from. It keeps the contract the frame relies
// on: the name "scenes." + stage id, `_stage` while shown, the ways in (`retry`, `showAnimOnly`
// with `animId`), the ending road with the result overlay opened before the model is told, the
// pause protocol (`pauseAnimation`, `resumeAnimation`, counted or not), `showOverlayScene`, the
// parent's `resumeScene` when a replay hides, the footer advert and the idle interstitial.
// Each show makes a fresh StageVisit. A stage supplies its layers and its play through the
// hooks; every other difference between stages is a rule of StageOptions (stage_rules.h).
// Not here: any stage's play, the kit views themselves (game/views), the result overlay.
#pragma once
#include "engine/anim/tweens.h"
#include "engine/io/json.h"
#include "engine/scene/scene.h"
#include "engine/widget/scroll_view.h"
#include "game/scenes/stage_rules.h"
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

// Why a cut runs (StageScene::cutStage).
enum class CutFor { WindDown, Skip };

class StageScene : public eng::Scene {
public:
    static constexpr const char* kResultOverlay = "overlays.result";
    static constexpr const char* kStageList = "scenes.stage_list";

    // Without hooks the scene uses the app's shell (its ad layer, interstitials, scene changes).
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
    std::vector<VisitSkeleton> activeSkelos;
    // The result overlay's last call into the stage before it shows.
    virtual void showOverlayScene();
    bool hasShowOverlayScene() const { return options_.hasShowOverlayScene; }

    // The visit under way (null between visits).
    StageVisit* visit() { return visit_.get(); }
    const StageVisit* visit() const { return visit_.get(); }
    bool isReplay() const { return replay_; }
    // Layers of the visit: the stage's own, and the kit's front layer above it (with
    // frontLayerFirst it exists while the stage builds).
    eng::Ref<eng::Group> stageLayer() const { return stageLayer_; }
    eng::Ref<eng::Group> frontLayer() const { return frontLayer_; }
    // The frame-made scroll view (only where the stage's options ask for one).
    eng::Ref<eng::ScrollView> scrollView() const { return scrollView_; }
    // The kit of the visit (made in show "will", gone when the scene hides).
    ItemListView* itemList() { return itemList_ ? &*itemList_ : nullptr; }
    SkipBtn* skipBtn() { return skipBtn_ ? &*skipBtn_ : nullptr; }
    TapFilter* tapFilter() { return tapFilter_ ? &*tapFilter_ : nullptr; }
    MenuListView* menuList() { return menuList_ ? &*menuList_ : nullptr; }
    eng::Ref<eng::Group> tapEffectZone() const { return tapEffect_; }
    // The banner placeholder under the footer advert and the cover picture on top.
    eng::Ref<eng::Image> footerPicture() const { return footer_; }
    eng::Ref<eng::Image> coverPicture() const { return cover_; }

    // --- The ending road. Each step runs at most once per visit; a later call does nothing
    // and answers false, so a stage may call a step from every path that reaches it.
    // The decisive act of ending n: the first per visit starts the ending (playEnding).
    bool finishEnding(int n);
    // The ending under way begins: the item bar and the menu bar go, the skip button is put up
    // for n (visible only once n is unlocked, blocking taps either way) with skipEnding as its
    // listener.
    bool beginEnding(int n);
    // The rules' wind-down: the stage's own part, then the declared cut. Not in a replay (its
    // hide follows at once), nor after a skip whose rule does not run the natural end.
    bool windDown();
    // The result overlay opens through the scene-change wrapper, with `result` (the rules'
    // text for the ending, or the one given) and `ending`. In a replay: hideReplay() instead.
    bool openResult(std::optional<std::string> result = std::nullopt);
    // The model hears of the ending: clear() for 1, else the rules' unlock call. Nothing in a
    // replay, nor after a skip unless the rules repeat the unlock for it.
    bool unlock();
    // A replay's end: the overlay the scene is shown in hides. Only in a replay.
    bool hideReplay();
    // The natural end of the ending under way: wind-down, result and unlock in the rules' order
    // for that ending. Does nothing once a skip has opened the result.
    void endEnding();
    // The skip button's action: the rules' cut, then the result (with the unlock where the
    // rules repeat it) or the stage's natural end at once.
    virtual void skipEnding();
    // The ending chosen in this visit, if any.
    std::optional<int> ending() const;

protected:
    // The stage's layers, into stageLayer() (show "will").
    virtual void buildStage(StageVisit&) {}
    // After the kit is on the front layer: the stage's own use of it (hooks, hidden bars).
    virtual void kitBuilt(StageVisit&) {}
    // Start of play: with the prologue, or at once (a retry).
    virtual void startPrologue(StageVisit& v) { startPlay(v); }
    virtual void startPlay(StageVisit&) {}
    // Ending n's play; in play and in a replay alike. Calls endEnding() at its end.
    virtual void playEnding(StageVisit&, int) { endEnding(); }
    // What a skip with SkipThen::NaturalEnd runs: by default endEnding(). A stage whose natural
    // end waits (a skeleton's end, a delay) gives the part after the wait here.
    virtual void naturalEnd(StageVisit&, int) { endEnding(); }
    // The stage's own part of a wind-down or a skip of ending n (its channels, a layer's stop).
    virtual void cutStage(StageVisit&, int /*n*/, CutFor) {}
    // The timers the pause protocol pauses: the visit's table, or a stage's own (its spawns).
    virtual TimerTable& protocolTimers(StageVisit& v) { return v.timers(); }
    // The stage's own part of hide "will" (before the rules' hide; music and sounds are the
    // base's) and of hide "did" (before its views are removed).
    virtual void stageHidden(StageVisit&) {}
    virtual void stageRemoved(StageVisit&) {}

    void show(const eng::SceneEvent& e) override;
    void hide(const eng::SceneEvent& e) override;

private:
    void showWill(const eng::SceneEvent& e);
    void showDid(const eng::SceneEvent& e);
    bool dispatchReplay(StageVisit& v, const eng::SceneEvent& e);
    void hideWill();
    void hideDid(const eng::SceneEvent& e);
    void buildFrontLayer();
    void buildScrollView();
    void buildKit();
    void hangMenuHooks();
    void showFooter();
    void placeFooter();
    void collectFrameViews();
    void runCut(const Cut& cut, int n, CutFor why);
    void tellModel(int n);
    void leave();
    void clearPauseState();

    StageOptions options_;
    StageFrameHooks hooks_;
    std::unique_ptr<StageVisit> visit_;
    std::uint64_t generation_ = 0;
    bool replay_ = false;
    eng::Ref<eng::Group> visitRoot_, stageLayer_, frontLayer_, tapEffect_;
    eng::Ref<eng::ScrollView> scrollView_;
    eng::Ref<eng::Image> footer_, cover_;
    std::vector<eng::TweenHandle> pausedTweens_;
    std::optional<ItemListView> itemList_;
    std::optional<SkipBtn> skipBtn_;
    std::optional<TapFilter> tapFilter_;
    std::optional<MenuListView> menuList_;
};

} // namespace game
