// The developer screen "scenes.cheat" of debug builds: previews of the two all-clear popups over
// the result overlay, a reset of the progress, and per stage and per ending buttons that unlock,
// clear, or unlock every ending but one (so the TRUE end is one step away). Two lists in one
// place, the stage list and the ending list, switched by two buttons. Every change is saved at
// once, the reset included, so the files never lag behind what the screen shows.
// Not here: the models' rules (game/models), the result overlay and its popups.
#pragma once
#include "engine/scene/scene.h"
#include "engine/widget/button.h"
#include "engine/widget/table_view.h"
#include "game/overlays/result.h"
#include "game/views/stage_select/stage_select_hooks.h"

#include <string>

namespace game {

class Ending;
class Stage;

class CheatScene : public eng::Scene, public ResultParent {
public:
    static constexpr const char* kName = "scenes.cheat";
    static constexpr const char* kPreviewStage = "gomibako1";
    static constexpr const char* kResult = ResultOverlay::kName;
    static constexpr int kResetFromOrder = 5;  // stages before it keep their flags

    explicit CheatScene(RoadPtr road);

    // The stage the result overlay reads while it previews over this screen.
    Stage* _stage = nullptr;
    Stage* resultStage() override { return _stage; }

    void previewNormalEnd();
    void previewTrueEnd();
    // Locks every stage from kResetFromOrder on and every ending outside "clear"; saves both.
    void reset();
    // Every stage playable, every ending outside "clear" unlocked but this one; saves, tells.
    void unlockAllBut(Ending& ending);
    void showEndingList(bool endings);

    eng::Ref<eng::TableView> stageList() const { return stageList_; }
    eng::Ref<eng::TableView> endingList() const { return endingList_; }

protected:
    void create(const eng::SceneEvent& e) override;
    void show(const eng::SceneEvent& e) override;

private:
    void buildTopButtons();
    void buildLists();
    void renderStageRow(const eng::TableRowEvent& e);
    void renderEndingRow(const eng::TableRowEvent& e);
    void fillLists();
    void redraw();
    bool openResult(const std::string& result);

    RoadPtr road_;
    eng::Ref<eng::TableView> stageList_, endingList_;
};

} // namespace game
