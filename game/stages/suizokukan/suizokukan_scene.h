// The scene "scenes.suizokukan": the stage frame around the aquarium, one scroll view wide.
// Its layers lie, bottom to top: the prologue, the stage layer with its scroll view, the
// whirlpool of ending 5, the kit's front layer (made first, so the stage's items go into it as
// the stage layer builds). The aquarium leaves its endings by exit A; ending 3 ends by itself
// with the failure result. The item bar stays hidden until play starts.
// Not here: the layers themselves, the puzzle and the endings.
#pragma once
#include "game/scenes/stage_frame.h"
#include "game/stages/suizokukan/aquarium_art.h"

#include <memory>
#include <optional>

namespace game::suizokukan {

class StageLayer;
class PrologueLayer;
class WhirlpoolLayer;

class SuizokukanScene : public StageFrame {
public:
    static StageOptions stageOptions();

    explicit SuizokukanScene(std::optional<StageFrameHooks> hooks = std::nullopt);
    ~SuizokukanScene() override;

    // The visit's layers (null between visits; the prologue's once it is gone).
    StageLayer* stage() { return stage_.get(); }
    PrologueLayer* prologue() { return prologue_.get(); }
    WhirlpoolLayer* whirlpool() { return whirlpool_.get(); }

    // The skeleton of the stage's data folder under its name, put into `into`, in the visit.
    SkeloAnimationPtr loadSkeleton(kit::StageSkeleton spec, eng::Ref<eng::Group> into);

    // The prologue's end or skip: the stage layer starts and the prologue goes, once a visit.
    void handOver();
    int handOvers() const { return handOvers_; }

protected:
    void buildStage(StageVisit& v) override;
    void kitBuilt(StageVisit& v) override;
    void startPrologue(StageVisit& v) override;
    void startPlay(StageVisit& v) override;
    void playEnding(StageVisit& v, int n) override;
    void hide(const eng::SceneEvent& e) override;

private:
    void removePrologue();

    std::unique_ptr<PrologueLayer> prologue_;
    std::unique_ptr<PrologueLayer> retired_;  // removed during its own hand-over; freed at hide
    std::unique_ptr<StageLayer> stage_;
    std::unique_ptr<WhirlpoolLayer> whirlpool_;
    int handOvers_ = 0;
};

} // namespace game::suizokukan
