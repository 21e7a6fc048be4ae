// The scene "scenes.sea1": the stage frame around the chase along the beach. Play starts with
// the prologue, a retry goes straight to the chase, a replay runs one ending over the
// collection. The sea's waves start first in every way in. The pause is counted and the menu
// and hint buttons pause the scene for the whole visit; the beach music plays on past the hide.
// An ending's wind-down stops the ambience (gulls and waves), a skip cancels every tween and
// pauses every timer.
// Not here: the layers themselves (backgrounds, prologue_layer, stage_layer) and the endings.
#pragma once
#include "game/scenes/stage_frame.h"
#include "game/stages/sea1/backgrounds.h"
#include "game/stages/sea1/prologue_layer.h"
#include "game/stages/sea1/stage_layer.h"

#include <memory>
#include <optional>

namespace game::sea1 {

class Sea1Scene : public StageFrame {
public:
    static constexpr const char* kStageId = "sea1";
    static StageOptions stageOptions();

    explicit Sea1Scene(std::optional<StageFrameHooks> hooks = std::nullopt);

    // The visit's layers (null between visits, and the prologue's once it is gone).
    Backgrounds* backgrounds() { return backgrounds_.get(); }
    PrologueLayer* prologue() { return prologue_.get(); }
    StageLayer* stage() { return stage_.get(); }

protected:
    void buildStage(StageVisit& v) override;
    void kitBuilt(StageVisit& v) override;
    void startPrologue(StageVisit& v) override;
    void startPlay(StageVisit& v) override;
    void playEnding(StageVisit& v, int n) override;
    void cutStage(StageVisit& v, int n, CutFor why) override;
    void stageHidden(StageVisit& v) override;
    void hide(const eng::SceneEvent& e) override;

private:
    void removePrologue();

    std::unique_ptr<Backgrounds> backgrounds_;
    std::unique_ptr<PrologueLayer> prologue_;
    std::unique_ptr<StageLayer> stage_;
};

} // namespace game::sea1
