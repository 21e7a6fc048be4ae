// The scene "scenes.park": the stage frame around the amusement park two screens wide. The frame
// makes the horizontal scroll view; the prologue and the stage layer lie in it, the sky layer of
// the clear ending above it. Play starts with the prologue, a retry goes straight to the stage
// layer, a replay runs one ending over the collection. Endings leave by exit B: a skip fades the
// one-shots, cancels the stage's own tweens and pauses its timers; the result overlay's hook
// cancels the timers.
// Not here: the layers (stage_layer, prologue_layer) and the endings.
#pragma once
#include "game/stages/kit/prologue_stage.h"
#include "game/stages/park/prologue_layer.h"
#include "game/stages/park/stage_layer.h"

#include <optional>

namespace game::park {

class ParkScene : public kit::PrologueStage<ParkScene, PrologueLayer, StageLayer> {
public:
    static StageOptions stageOptions();

    explicit ParkScene(std::optional<StageFrameHooks> hooks = std::nullopt);

    eng::Ref<eng::Group> skyLayer() const { return sky_; }
    // The prologue's hand-over to play, once per visit however it ends.
    void prologueEnded();

protected:
    void buildStage(StageVisit& v) override;
    void kitBuilt(StageVisit& v) override;
    void startPrologue(StageVisit& v) override;
    void playEnding(StageVisit& v, int n) override;
    void stageRemoved(StageVisit& v) override;

private:
    eng::Ref<eng::Group> sky_;
    std::function<void()> toStage_;
};

} // namespace game::park
