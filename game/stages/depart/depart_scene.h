// The scene "scenes.depart": the stage frame around the department store of three floors. Its
// layers lie, bottom to top: the prologue, the first floor (with its scroll view), the second
// and the third floor, the floor buttons, then the kit's front layer (made first: the floors put
// the stage's items into it). The heat flags are made afresh at every show. The menu and hint
// buttons pause the stage's tweens and timers only (sounds and skeletons go on); the result
// overlay's hook fades the one-shots and cancels the stage's timers.
// Not here: the floors, the prologue, the items and the endings (a file each).
#pragma once
#include "game/scenes/stage_frame.h"
#include "game/stages/depart/heat_flags.h"
#include "game/stages/kit/motions.h"

#include <memory>
#include <optional>
#include <vector>

namespace game::depart {

class PrologueLayer;
class FirstFloor;
class SecondFloor;
class ThirdFloor;
class FloorButtons;
class StoreItems;

class DepartScene : public StageFrame {
public:
    static constexpr const char* kStageId = "depart";
    static StageOptions stageOptions();

    explicit DepartScene(std::optional<StageFrameHooks> hooks = std::nullopt);
    ~DepartScene() override;

    // The visit's parts (null between visits; the prologue's once it is gone).
    PrologueLayer* prologue() { return prologue_.get(); }
    FirstFloor* firstFloor() { return first_.get(); }
    SecondFloor* secondFloor() { return second_.get(); }
    ThirdFloor* thirdFloor() { return third_.get(); }
    FloorButtons* floorButtons() { return buttons_.get(); }
    StoreItems* items() { return items_.get(); }
    // `successConditions`: the visit's heat flags.
    HeatFlags& successConditions() { return flags_; }
    kit::Motions& motions() { return *motions_; }

    // Each floor's refresh, first to third.
    void showFlorAnimation();
    // The scene's tap filter.
    void disableTap();
    void enableTap();
    // The menu's and the hint's hooks: every tween, and the running timers remembered; the
    // sounds and the skeletons go on.
    void pauseAnim();
    void resumeAnim();
    // A companion's joining: the modal notice "overlays.depart_nakama_popup" with his picture.
    void showCompanionPopup(const std::string& image);
    // The prologue's end or skip: play starts on the first floor.
    void startFloors();
    // How many times play started in this visit (the prologue hands over once).
    int playStarts() const { return playStarts_; }

protected:
    void buildStage(StageVisit& v) override;
    void kitBuilt(StageVisit& v) override;
    void startPrologue(StageVisit& v) override;
    void startPlay(StageVisit& v) override;
    void playEnding(StageVisit& v, int n) override;
    void cutStage(StageVisit& v, int n, CutFor why) override;
    void hide(const eng::SceneEvent& e) override;

private:
    void removePrologue();
    void replay(int n);

    HeatFlags flags_;
    std::unique_ptr<kit::Motions> motions_;
    std::unique_ptr<PrologueLayer> prologue_;
    std::unique_ptr<FirstFloor> first_;
    std::unique_ptr<SecondFloor> second_;
    std::unique_ptr<ThirdFloor> third_;
    std::unique_ptr<FloorButtons> buttons_;
    std::unique_ptr<StoreItems> items_;
    std::vector<eng::TimerHandle> pauseTimers_;
    int playStarts_ = 0;
};

} // namespace game::depart
