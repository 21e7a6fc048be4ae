// The scene "scenes.halloween": the stage frame around the street of the costume parade. Its
// layers lie, bottom to top: the prologue (kept, unseen, on a retry), the stage layer, the front
// layer with the items. Only the prologue stands still under the menu and the hint popups. An
// ending has no wind-down; its skip cancels the stage's timers and the scene's tweens, stops
// what the ending plays itself and runs the natural end, unlock included.
// Not here: the layers themselves, the parade, the street's scenes and the endings.
#pragma once
#include "game/scenes/stage_frame.h"

#include <memory>
#include <optional>

namespace game::halloween {

class StageLayer;
class PrologueLayer;

class HalloweenScene : public StageFrame {
public:
    static StageOptions stageOptions();

    explicit HalloweenScene(std::optional<StageFrameHooks> hooks = std::nullopt);
    ~HalloweenScene() override;

    // The visit's layers (null between visits).
    StageLayer* stage() { return stage_.get(); }
    PrologueLayer* prologue() { return prologue_.get(); }

    // The skeleton of that name from the stage's data folder, put into `into`, in the visit.
    SkeloAnimationPtr loadSkeleton(const char* name, eng::Ref<eng::Group> into);

protected:
    void buildStage(StageVisit& v) override;
    void startPrologue(StageVisit& v) override;
    void startPlay(StageVisit& v) override;
    void playEnding(StageVisit& v, int n) override;
    void naturalEnd(StageVisit& v, int n) override;
    void cutStage(StageVisit& v, int n, CutFor why) override;
    void stageHidden(StageVisit& v) override;
    void hide(const eng::SceneEvent& e) override;

private:
    std::unique_ptr<StageLayer> stage_;
    std::unique_ptr<PrologueLayer> prologue_;
};

} // namespace game::halloween
