// The scene "scenes.mario": the stage frame around the run through town. Its layers lie, bottom
// to top: the looping sky behind everything, the road, the sky section, the endings' second
// parts and the game-over picture, then the front layer (made first: the road puts its items
// there). Pauses are counted and the menu and hint popups pause the run; the idle-time
// interstitial is off while the scene shows. An ending winds down with the leave step (held
// sounds, one-shots, timers, skeletons); endings 4 and 6 take it after the result and the unlock.
// Not here: the road and its run (town.h), the sky, the endings.
#pragma once
#include "game/scenes/stage_frame.h"
#include "game/stages/mario/held_sounds.h"

#include <memory>
#include <optional>

namespace game::mario {

class Town;
class SkyLayer;
class AnimLayer;

class MarioScene : public StageFrame {
public:
    static StageOptions stageOptions();

    explicit MarioScene(std::optional<StageFrameHooks> hooks = std::nullopt);
    ~MarioScene() override;

    // The visit's layers (null between visits).
    Town* town() { return town_.get(); }
    SkyLayer* sky() { return sky_.get(); }
    AnimLayer* anim() { return anim_.get(); }
    // The channels the endings hold (`sounds`).
    HeldSounds& sounds() { return sounds_; }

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
    std::unique_ptr<Town> town_;
    std::unique_ptr<SkyLayer> sky_;
    std::unique_ptr<AnimLayer> anim_;
    HeldSounds sounds_;
};

} // namespace game::mario
