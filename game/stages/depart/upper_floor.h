// What the two upper floors share: the heroine who walks about and stops to react, and the
// balloon over a companion who has joined.
// Not here: either floor's own people and taps.
#pragma once
#include "engine/core/base_dir.h"
#include "game/modu/ex_image.h"
#include "game/stages/kit/motions.h"

#include <string>

namespace game::depart {

class WalkingHeroine {
public:
    // loopKey is "彼女が歩きまわる" + the floor ("2F", "3F").
    WalkingHeroine(kit::Motions& m, ExImage heroine, std::string loopKey);

    void walk();
    void stay();

private:
    kit::Motions& m_;
    ExImage heroine_;
    std::string loopKey_;
    bool started_ = false;
};

class DepartScene;

// An upper floor's layer, hidden: its background "<floor>/bg.png" at the screen centre.
eng::Ref<eng::Group> upperFloorLayer(DepartScene& scene, const std::string& name, const std::string& floor);

// The balloon "2f/fukidashi.png" at the top right corner of the companion's "normal_a" picture
// (shiftX further right), swelling and back every second, in group.
void showCompanionBalloon(kit::Motions& m, eng::Ref<eng::Group> group, eng::Ref<eng::Image> normalA, double shiftX,
                          eng::BaseDir base);

} // namespace game::depart
