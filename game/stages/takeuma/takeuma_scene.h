// The scene "scenes.takeuma": the stage frame around the park two screens wide. Play starts with
// the prologue, a retry goes straight to the park on its left screen, a replay runs one ending
// over the collection. The sky lies at the back and never moves. The menu and hint buttons
// stop the prologue's skeleton while it plays and nothing during play. An ending's wind-down
// fades the one-shots; a skip cancels every timer and the scene's tweens, then runs the
// ending's natural end (ending 3's still waits its 1500 ms).
// Not here: the layers themselves (sky_layer, prologue_layer, stage_layer) and the endings.
#pragma once
#include "game/scenes/stage_frame.h"
#include "game/stages/takeuma/prologue_layer.h"
#include "game/stages/takeuma/stage_layer.h"

#include <memory>
#include <optional>

namespace game::takeuma {

class TakeumaScene : public StageFrame {
public:
    static constexpr const char* kStageId = "takeuma";
    static StageOptions stageOptions();

    explicit TakeumaScene(std::optional<StageFrameHooks> hooks = std::nullopt);

    // The visit's layers (null between visits, and the prologue's once it is gone).
    PrologueLayer* prologue() { return prologue_.get(); }
    StageLayer* stage() { return stage_.get(); }

protected:
    void buildStage(StageVisit& v) override;
    void kitBuilt(StageVisit& v) override;
    void startPrologue(StageVisit& v) override;
    void startPlay(StageVisit& v) override;
    void playEnding(StageVisit& v, int n) override;
    void naturalEnd(StageVisit& v, int n) override;
    void stageHidden(StageVisit& v) override;
    void hide(const eng::SceneEvent& e) override;

private:
    void removePrologue();

    std::unique_ptr<PrologueLayer> prologue_;
    std::unique_ptr<StageLayer> stage_;
};

} // namespace game::takeuma
