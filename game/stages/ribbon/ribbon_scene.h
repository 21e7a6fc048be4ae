// The scene "scenes.ribbon": the stage frame around the park three screens wide. Its layers
// lie, bottom to top: the looping sky, the stage layer with its scroll view, the prologue. The
// sky runs in every way in; play is never paused by the menu or the hint popup, only the
// prologue stands still under them. An ending winds down by stopping its skeleton alone, and
// its skip stops the skeleton and opens the result without telling the model again.
// Not here: the layers themselves, the puzzle and the endings.
#pragma once
#include "game/scenes/stage_frame.h"
#include "game/stages/ribbon/park_art.h"

#include <memory>
#include <optional>

namespace game::ribbon {

class StageLayer;
class PrologueLayer;

class RibbonScene : public StageFrame {
public:
    static StageOptions stageOptions();

    explicit RibbonScene(std::optional<StageFrameHooks> hooks = std::nullopt);
    ~RibbonScene() override;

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
    void cutStage(StageVisit& v, int n, CutFor why) override;
    void stageHidden(StageVisit& v) override;
    void hide(const eng::SceneEvent& e) override;

private:
    void showSky();

    std::unique_ptr<StageLayer> stage_;
    std::unique_ptr<PrologueLayer> prologue_;
};

} // namespace game::ribbon
