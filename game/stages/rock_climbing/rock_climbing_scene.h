// The scene "scenes.rock_climbing": the stage frame around the cliff. Its layers lie, bottom to
// top: the sky backdrop, the prologue, the stage layer (the cliff, moved as the camera), the
// falling leaves, the miss endings' skeletons and close-up, the clear animation, then the kit's
// front layer (made first, so the items go into it as the stage layer builds). The pause is
// counted and the menu and hint buttons pause the scene; the endings leave by exit B, and a
// skip also stops the ending's skeleton so its end cannot come again.
// Not here: the layers themselves and the endings.
#pragma once
#include "game/scenes/stage_frame.h"
#include "game/stages/rock_climbing/cliff_art.h"

#include <memory>
#include <optional>

namespace game::rock_climbing {

class StageLayer;
class PrologueLayer;
class ClearLayer;

class RockClimbingScene : public StageFrame {
public:
    static StageOptions stageOptions();

    explicit RockClimbingScene(std::optional<StageFrameHooks> hooks = std::nullopt);
    ~RockClimbingScene() override;

    StageLayer* stage() { return stage_.get(); }
    PrologueLayer* prologue() { return prologue_.get(); }
    ClearLayer* clearLayer() { return clear_.get(); }

    // A skeleton of the stage's data folder, put into its layer and registered with the visit.
    SkeloAnimationPtr loadSkeleton(const SkeletonSpec& spec);

protected:
    void buildStage(StageVisit& v) override;
    void startPrologue(StageVisit& v) override;
    void startPlay(StageVisit& v) override;
    void playEnding(StageVisit& v, int n) override;
    void cutStage(StageVisit& v, int n, CutFor why) override;
    void stageHidden(StageVisit& v) override;
    void hide(const eng::SceneEvent& e) override;

private:
    std::map<SkeloLayer, eng::Ref<eng::Group>> layers_;
    std::unique_ptr<PrologueLayer> prologue_;
    std::unique_ptr<StageLayer> stage_;
    std::unique_ptr<ClearLayer> clear_;
};

} // namespace game::rock_climbing
