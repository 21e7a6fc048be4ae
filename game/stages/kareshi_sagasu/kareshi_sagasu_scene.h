// The scene "scenes.kareshi_sagasu": the stage frame around the house three screens tall. Its
// layers lie, bottom to top: the prologue, the stage layer with its scroll view, the
// neighbour's room, the kit's front layer (made first, so the stage's items go into it as the
// stage layer builds). The house leaves its endings by exit A, whose handler also clears the
// stage for ending 1; the natural ends call that exit directly.
// Not here: the layers themselves and the endings.
#pragma once
#include "game/scenes/stage_frame.h"
#include "game/stages/kareshi_sagasu/house_art.h"

#include <memory>
#include <optional>

namespace game::kareshi_sagasu {

class StageLayer;
class PrologueLayer;
class NeighbourRoom;

class KareshiSagasuScene : public StageFrame {
public:
    static StageOptions stageOptions();

    explicit KareshiSagasuScene(std::optional<StageFrameHooks> hooks = std::nullopt);
    ~KareshiSagasuScene() override;

    // The visit's layers (null between visits; the prologue's once it is gone).
    StageLayer* stage() { return stage_.get(); }
    PrologueLayer* prologue() { return prologue_.get(); }
    NeighbourRoom& neighbourRoom() { return *room_; }
    // The group the stage layer is built in.
    eng::Ref<eng::Group> stageLayerGroup() const { return stageGroup_; }

    // A skeleton of the stage's data folder, put into `into` (when given) and registered with
    // the visit under its name.
    SkeloAnimationPtr loadSkeleton(const SkeletonSpec& spec, eng::Ref<eng::Group> into);

protected:
    void buildStage(StageVisit& v) override;
    void startPrologue(StageVisit& v) override;
    void startPlay(StageVisit& v) override;
    void playEnding(StageVisit& v, int n) override;
    void hide(const eng::SceneEvent& e) override;

private:
    void removePrologue();

    eng::Ref<eng::Group> stageGroup_;
    std::unique_ptr<PrologueLayer> prologue_;
    std::unique_ptr<PrologueLayer> retired_;  // removed during its own hand-over; freed at hide
    std::unique_ptr<NeighbourRoom> room_;
    std::unique_ptr<StageLayer> stage_;
};

} // namespace game::kareshi_sagasu
