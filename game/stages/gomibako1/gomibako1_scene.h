// The scene "scenes.gomibako1": the stage frame around the street of the three trash cans. Play
// starts with the prologue, a retry goes straight to the stage layer, a replay runs one ending
// over the collection. The stage's pause routine winds an ending down before its result, a skip
// cancels every tween and timer; the result overlay's hook fades the one-shots and cancels the
// stage's timers.
// Not here: the layers themselves (stage_layer, prologue_layer) and the endings.
#pragma once
#include "game/stages/gomibako1/prologue_layer.h"
#include "game/stages/gomibako1/stage_layer.h"
#include "game/stages/kit/prologue_stage.h"

#include <optional>

namespace game::gomibako1 {

class Gomibako1Scene : public kit::PrologueStage<Gomibako1Scene, PrologueLayer, StageLayer> {
public:
    static constexpr const char* kStageId = "gomibako1";
    static StageOptions stageOptions();

    explicit Gomibako1Scene(std::optional<StageFrameHooks> hooks = std::nullopt);

protected:
    void startPrologue(StageVisit& v) override;
    void playEnding(StageVisit& v, int n) override;
};

} // namespace game::gomibako1
