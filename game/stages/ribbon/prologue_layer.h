// The prologue of the park: the ground and the prologue skeleton above the stage layer, its
// sounds, the menu and hint popups holding it still, and the black fade into play at its end
// or at its skip.
// Not here: play itself (stage_layer).
#pragma once
#include "engine/display/group.h"
#include "game/scenes/stage_visit.h"

#include <functional>

namespace game::ribbon {

class RibbonScene;

class PrologueLayer {
public:
    // onPlay starts play once the screen is black.
    PrologueLayer(RibbonScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer, std::function<void()> onPlay);

    void show();
    void stop();
    eng::Ref<eng::Group> layer() const { return layer_; }

private:
    void hangMenuHooks();
    void hangSounds();
    void toStage();
    void showStage();
    void showFadeBlackCover(std::function<void()> onComplete);

    RibbonScene& scene_;
    StageVisit& visit_;
    eng::Ref<eng::Group> layer_;
    std::function<void()> onPlay_;
    bool leaving_ = false;
};

} // namespace game::ribbon
