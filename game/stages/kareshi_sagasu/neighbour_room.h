// The downstairs neighbour's room (`createGunpeRoomLayer`), above the stage layer: a black
// screen and the skeleton of the heroine falling in on him. Idle until ending 2 shows it; its
// skeleton's completion ends the ending.
// Not here: ending 2's part upstairs (ending_floor.cpp).
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "game/plugin/skelo/skelo_helper.h"

namespace game {
class StageVisit;
}

namespace game::kareshi_sagasu {

class KareshiSagasuScene;

class NeighbourRoom {
public:
    NeighbourRoom(KareshiSagasuScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer);

    void show();
    eng::Ref<eng::Group> layer() const { return layer_; }
    eng::Ref<eng::Rect> black() const { return black_; }

private:
    void setHandlers(const SkeloAnimationPtr& fall);

    KareshiSagasuScene& scene_;
    StageVisit& visit_;
    eng::Ref<eng::Group> layer_;
    eng::Ref<eng::Rect> black_;
};

} // namespace game::kareshi_sagasu
