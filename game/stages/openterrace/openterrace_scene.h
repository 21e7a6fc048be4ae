// The scene "scenes.openterrace": the stage frame around the terrace. Its layers lie, bottom to
// top: the stage layer with its scroll view, the tiny-heroine layer, the kit's front layer (made
// first, so the menus go into it as the stage layer builds). The terrace leaves its endings by
// exit A on a skip; its natural ends fade the one-shot sounds, open the result and then unlock.
// Not here: the layers themselves and the endings.
#pragma once
#include "game/scenes/stage_frame.h"

#include <memory>
#include <optional>

namespace game::openterrace {

class TerraceLayer;

class OpenterraceScene : public StageFrame {
public:
    static StageOptions stageOptions();

    explicit OpenterraceScene(std::optional<StageFrameHooks> hooks = std::nullopt);
    ~OpenterraceScene() override;

    // The visit's stage layer (null between visits).
    TerraceLayer* terrace() { return terrace_.get(); }
    eng::Ref<eng::Group> smallKanojoLayer() const { return smallKanojo_; }

protected:
    void buildStage(StageVisit& v) override;
    void startPrologue(StageVisit& v) override;
    void startPlay(StageVisit& v) override;
    void playEnding(StageVisit& v, int n) override;
    void cutStage(StageVisit& v, int n, CutFor why) override;
    void stageHidden(StageVisit& v) override;
    void hide(const eng::SceneEvent& e) override;

private:
    eng::Ref<eng::Group> stageGroup_, smallKanojo_;
    std::unique_ptr<TerraceLayer> terrace_;
};

} // namespace game::openterrace
