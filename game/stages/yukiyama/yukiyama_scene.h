// The scene "scenes.yukiyama": the stage frame around the snow mountain. Its layers lie, bottom
// to top: the stage layer with its scroll view, the prologue, the fireplace layer and the
// rolling-down layer of the endings, then the kit's front layer. Every ending leaves by exit A;
// its skip and its natural end set `skiped`, which leaves a fade cover still under way black.
// The hide also cancels the fade covers' own tag, so no cover outlives the visit.
// Not here: the layers themselves, the puzzle and the endings.
#pragma once
#include "game/scenes/stage_frame.h"

#include <memory>
#include <optional>

namespace game::yukiyama {

class SnowLayer;
class PrologueLayer;
class DanroLayer;
class KorogaruLayer;

class YukiyamaScene : public StageFrame {
public:
    static StageOptions stageOptions();

    explicit YukiyamaScene(std::optional<StageFrameHooks> hooks = std::nullopt);
    ~YukiyamaScene() override;

    // The visit's layers (null between visits; the prologue's once it is gone).
    SnowLayer* stage() { return stage_.get(); }
    PrologueLayer* prologue() { return prologue_.get(); }
    DanroLayer* danro() { return danro_.get(); }
    KorogaruLayer* korogaru() { return korogaru_.get(); }

    // The skeleton of that name from the stage's data folder, put into `into` (none: unplaced).
    SkeloAnimationPtr loadSkeleton(const char* name, eng::Ref<eng::Group> into);
    // Set by the skip and by an ending's natural end.
    bool skiped() const { return skiped_; }
    // The prologue's end at black: it goes, and play starts.
    void prologueEnded();
    // The fireplace layer's end at black: it goes.
    void removeDanro();

protected:
    void buildStage(StageVisit& v) override;
    void startPrologue(StageVisit& v) override;
    void startPlay(StageVisit& v) override;
    void playEnding(StageVisit& v, int n) override;
    void cutStage(StageVisit& v, int n, CutFor why) override;
    void hide(const eng::SceneEvent& e) override;

private:
    void removePrologue();

    std::unique_ptr<SnowLayer> stage_;
    std::unique_ptr<PrologueLayer> prologue_;
    std::unique_ptr<DanroLayer> danro_;
    std::unique_ptr<KorogaruLayer> korogaru_;
    bool skiped_ = false;
};

} // namespace game::yukiyama
