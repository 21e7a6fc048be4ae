// The prologue of sea1 (about 11.4 s with its 800 ms black fade): the couple walks along the
// beach, a beauty comes by on a boat and waves, the boyfriend falls for her and runs off, and
// the heroine, furious, runs after him. The skip button ends it at any moment through the same
// fade. Either way it ends by calling the stage's start once; the layer is then removed.
// Not here: the chase (stage_layer).
#pragma once
#include "engine/display/group.h"
#include "game/modu/ex_image.h"
#include "game/modu/timer_additions.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"

#include <functional>
#include <string>
#include <vector>

namespace game {
class StageFrame;
}

namespace game::sea1 {

class Backgrounds;
using kit::Motions;

class PrologueLayer {
public:
    static constexpr double kFade = 800;
    static constexpr double kBoatFrom = -600;

    // createPrologueLayer: the layer (invisible until show) in the scene's layers.
    PrologueLayer(StageFrame& scene, StageVisit& visit, Backgrounds& backgrounds);

    // Plays the prologue; onEnd starts the chase (once, at the end or after a skip).
    void show(std::function<void()> onEnd);
    // The layer goes from the display (a retry, a replay, the prologue's end).
    void remove();

    eng::Ref<eng::Group> layer() const { return layer_; }
    ExImage& group(const std::string& key) const { return groups_.group(key); }

private:
    std::vector<Step> timeline();
    std::vector<Step> heroineStops();
    void start();
    void boatArrives();
    void boyfriendStops();
    void boyfriendRuns();
    void heroineRuns();
    void windUp(ExImage& who, const std::string& tag, std::function<void()> then);
    void finish();
    void skip();
    void stageUp();

    StageFrame& scene_;
    Backgrounds& backgrounds_;
    Motions m_;
    eng::Ref<eng::Group> layer_;
    kit::ImageGroups groups_;
    std::function<void()> onEnd_;
    bool ending_ = false;
};

} // namespace game::sea1
