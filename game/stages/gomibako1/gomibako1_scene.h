// The scene "scenes.gomibako1": the stage frame around the street of the three trash cans. Play
// starts with the prologue, a retry goes straight to the stage layer, a replay runs one ending
// over the collection. The stage's pause routine winds an ending down before its result, a skip
// cancels every tween and timer; the result overlay's hook fades the one-shots and cancels the
// stage's timers.
// Not here: the layers themselves (stage_layer, prologue_layer) and the endings.
#pragma once
#include "game/scenes/stage_frame.h"
#include "game/stages/gomibako1/prologue_layer.h"
#include "game/stages/gomibako1/stage_layer.h"

#include <memory>
#include <optional>

namespace game::gomibako1 {

class Gomibako1Scene : public StageFrame {
public:
    static constexpr const char* kStageId = "gomibako1";
    static StageOptions stageOptions();

    explicit Gomibako1Scene(std::optional<StageFrameHooks> hooks = std::nullopt);

    // The visit's layers (null between visits, and the prologue's once it is gone).
    StageLayer* stage() { return stage_.get(); }
    PrologueLayer* prologue() { return prologue_.get(); }

protected:
    void buildStage(StageVisit& v) override;
    void startPrologue(StageVisit& v) override;
    void startPlay(StageVisit& v) override;
    void playEnding(StageVisit& v, int n) override;
    void hide(const eng::SceneEvent& e) override;

private:
    void removePrologue();

    std::unique_ptr<PrologueLayer> prologue_;
    std::unique_ptr<StageLayer> stage_;
};

} // namespace game::gomibako1
