// The scene "scenes.denchu": the stage frame around the street where the boyfriend has climbed a
// utility pole. The front layer exists before the layers (the stage puts its items on it) and the
// prologue's music starts with the build. Play starts with the prologue, a retry goes straight to
// the stage and its intro, a replay runs one ending over the collection without the stage's play.
// Every ending ends 1000 ms after its skeleton, through the stage's pause routine, the result and
// the unlock; its skip runs that same end at once.
// Not here: the layers (stage_layer, prologue_layer) and what they play.
#pragma once
#include "game/stages/denchu/prologue_layer.h"
#include "game/stages/denchu/stage_layer.h"
#include "game/stages/kit/prologue_stage.h"

#include <optional>

namespace game::denchu {

class DenchuScene : public kit::PrologueStage<DenchuScene, PrologueLayer, StageLayer> {
public:
    static constexpr const char* kStageId = "denchu";
    static constexpr const char* kPrologueMusic = "bgm/15dounyu1.mp3";
    static StageOptions stageOptions();

    explicit DenchuScene(std::optional<StageFrameHooks> hooks = std::nullopt);

    // The stage's own resume after its pause routine: every tween and every timer of the visit.
    void resumeAnim();

protected:
    void buildStage(StageVisit& v) override;
    void startPrologue(StageVisit& v) override;
    void playEnding(StageVisit& v, int n) override;
};

} // namespace game::denchu
