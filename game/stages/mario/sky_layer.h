// The sky section: the heroine under her umbrella (`skyAnim`), the drifting clouds, the bird and
// the bird carrying a rice cracker, whose tap gives the cracker. Hidden until the umbrella lifts
// her; 20 s later (longer by any time the cracker's popup stays open) she comes down with the
// angel and lands on the road.
// Not here: the landing itself (Town::showAfterSky).
#pragma once
#include "engine/display/group.h"
#include "game/scenes/stage_visit.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"

namespace game::mario {

class MarioScene;

class SkyLayer {
public:
    SkyLayer(MarioScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer);

    void show();
    void finish();

    eng::Ref<eng::Group> layer() const { return layer_; }
    const kit::ImageGroups& groups() const { return groups_; }
    ExImage& group(const std::string& key) const { return groups_.group(key); }

private:
    void flyBird();
    void flySenbeiBird();
    void tapSenbeiBird();
    void land();

    MarioScene& scene_;
    StageVisit& visit_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
    kit::ImageGroups groups_;
};

} // namespace game::mario
