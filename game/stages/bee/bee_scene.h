// The scene "scenes.bee": the stage frame around the garden where bees fly at the heroine.
// Play starts with the prologue, a retry goes straight to the bees (the retry is tested before
// a replay), a replay plays one ending over the collection. Its pause is counted and reaches
// only the scene's own tweens and the bees' spawn timers; the idle interstitial is off while it
// is shown. An ending's natural end and its skip both end the sequence the same way: the
// one-shots fade, the garden stops, and the result opens (1000 ms later for the clear).
// Not here: the layers (sky_layer, prologue_layer, stage_layer) and the bees (bee_game).
#pragma once
#include "game/scenes/stage_frame.h"
#include "game/stages/bee/prologue_layer.h"
#include "game/stages/bee/sky_layer.h"
#include "game/stages/bee/stage_layer.h"

#include <memory>
#include <optional>

namespace game::bee {

class BeeScene : public StageFrame {
public:
    static constexpr const char* kStageId = "bee";
    static constexpr double kClearResultAfter = 1000;
    static StageOptions stageOptions();

    explicit BeeScene(std::optional<StageFrameHooks> hooks = std::nullopt);

    // The visit's layers (null between visits; the prologue's once it is gone).
    SkyLayer* sky() { return sky_.get(); }
    PrologueLayer* prologue() { return prologue_.get(); }
    StageLayer* stage() { return stage_.get(); }

protected:
    void buildStage(StageVisit& v) override;
    void startPrologue(StageVisit& v) override;
    void startPlay(StageVisit& v) override;
    void playEnding(StageVisit& v, int n) override;
    void naturalEnd(StageVisit& v, int n) override;
    void cutStage(StageVisit& v, int n, CutFor why) override;
    TimerTable& protocolTimers(StageVisit& v) override;
    void stageHidden(StageVisit& v) override;
    void hide(const eng::SceneEvent& e) override;

private:
    void sequenceEnd(StageVisit& v, int n);
    void removePrologue();

    std::unique_ptr<SkyLayer> sky_;
    std::unique_ptr<PrologueLayer> prologue_;
    std::unique_ptr<StageLayer> stage_;
    bool sequenceEnded_ = false;
};

} // namespace game::bee
