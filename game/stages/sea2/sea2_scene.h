// Sea2Scene: the unfinished beach "scenes.sea2", outside the stage frame and
// the catalogue. Its own show builds the layers, the scrolling background
// skeleton and the kit views and starts play at once (the prologue layer is
// built and removed unseen); its own hide stops and removes everything the
// visit made: timers, tweens of the scene and of the beach's tags, transitions,
// every skeleton, the views. It keeps a stage record of its own, outside the
// catalogue, for the menu bar and the result overlay, which need one; nothing
// ever unlocks or saves it. Not here: the beach's play (stage_layer.h).
#pragma once
#include "engine/display/group.h"
#include "engine/scene/scene.h"
#include "game/models/stage.h"
#include "game/overlays/result_parent.h"
#include "game/plugin/skelo/skelo_helper.h"
#include "game/scenes/stage_visit.h"
#include "game/stages/sea2/transitions.h"
#include "game/views/item_list_view.h"
#include "game/views/menu_list_view.h"
#include "game/views/stage_kit.h"
#include "game/views/tap_filter.h"

#include <memory>
#include <optional>
#include <string>

namespace game::sea2 {

class StageLayer;
class PrologueLayer;

class Sea2Scene : public eng::Scene, public ResultParent {
public:
    static constexpr const char* kName = "scenes.sea2";
    static constexpr const char* kStageId = "sea2";
    static constexpr const char* kResultOverlay = "overlays.result";
    // The tween tags of the beach, cancelled with the scene.
    static const std::vector<std::string>& tags();

    explicit Sea2Scene(std::optional<kit::FrameHooks> hooks = std::nullopt);
    ~Sea2Scene() override;

    Stage* resultStage() override { return record_.get(); }

    // The visit under way and its parts (null between visits).
    StageVisit* visit() { return visit_.get(); }
    StageLayer* stage() { return stage_.get(); }
    ItemListView* itemList() { return itemList_ ? &*itemList_ : nullptr; }
    MenuListView* menuList() { return menuList_ ? &*menuList_ : nullptr; }
    TapFilter* tapFilter() { return tapFilter_ ? &*tapFilter_ : nullptr; }
    SkeloAnimationPtr bg() const { return bg_; }
    Transitions& transitions() { return transitions_; }
    eng::Ref<eng::Group> frontLayer() const;
    eng::Ref<eng::Group> bgLayer() const;
    bool prologueBuilt() const { return prologueBuilt_; }

    // The result overlay with `result` alone; once a visit. In a replay the
    // overlay hides instead.
    void openResult(const std::string& result);
    // A replay's end: the overlay this scene is shown in hides.
    void hideReplay();

protected:
    void show(const eng::SceneEvent& e) override;
    void hide(const eng::SceneEvent& e) override;

private:
    void showWill();
    void showDid(const eng::SceneEvent& e);
    void hideWill();
    void hideDid();
    void buildKit();
    void replay(const std::string& animationId);

    kit::FrameHooks hooks_;
    std::unique_ptr<Stage> record_;
    std::unique_ptr<StageVisit> visit_;
    std::uint64_t generation_ = 0;
    std::unique_ptr<StageLayer> stage_;
    std::unique_ptr<PrologueLayer> prologue_;
    SkeloAnimationPtr bg_;
    Transitions transitions_;
    std::optional<ItemListView> itemList_;
    std::optional<MenuListView> menuList_;
    std::optional<TapFilter> tapFilter_;
    bool prologueBuilt_ = false;
};

} // namespace game::sea2
