// The scene "scenes.suizokukan": the stage frame around the aquarium, one scroll view wide.
// Its layers lie, bottom to top: the prologue, the stage layer with its scroll view, the
// whirlpool of ending 5 (each made by its own layer in that order), the kit's front layer (made first, so the stage's items go into it as
// the stage layer builds). The aquarium leaves its endings by exit A; ending 3 ends by itself
// with the failure result. The item bar stays hidden until play starts.
// Not here: the layers themselves, the puzzle and the endings.
#pragma once
#include "game/stages/kit/prologue_stage.h"
#include "game/stages/suizokukan/aquarium_art.h"
#include "game/stages/suizokukan/prologue_layer.h"
#include "game/stages/suizokukan/stage_layer.h"
#include "game/stages/suizokukan/whirlpool_layer.h"

#include <memory>
#include <optional>

namespace game::suizokukan {

class SuizokukanScene : public kit::PrologueStage<SuizokukanScene, PrologueLayer, StageLayer> {
public:
    static StageOptions stageOptions();

    explicit SuizokukanScene(std::optional<StageFrameHooks> hooks = std::nullopt);
    ~SuizokukanScene() override;

    // The whirlpool layer of the visit (null between visits).
    WhirlpoolLayer* whirlpool() { return whirlpool_.get(); }

    // The skeleton of the stage's data folder under its name, put into `into`, in the visit.
    SkeloAnimationPtr loadSkeleton(kit::StageSkeleton spec, eng::Ref<eng::Group> into);

    // The prologue's end or skip: the stage layer starts and the prologue goes (once a visit).
    void handOver();
    int handOvers() const { return handOvers_; }

protected:
    void buildStage(StageVisit& v) override;
    void kitBuilt(StageVisit& v) override;
    void startPrologue(StageVisit& v) override;
    void playEnding(StageVisit& v, int n) override;
    void hide(const eng::SceneEvent& e) override;

private:
    std::unique_ptr<WhirlpoolLayer> whirlpool_;
    int handOvers_ = 0;
};

} // namespace game::suizokukan
