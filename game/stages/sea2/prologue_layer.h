// PrologueLayer: the beach's prologue, an invisible group holding the "opening"
// skeleton. The scene builds it at every show and removes it unseen before play
// starts.
#pragma once
#include "engine/display/group.h"
#include "game/plugin/skelo/skelo_helper.h"
#include "game/scenes/stage_visit.h"

namespace game::sea2 {

class PrologueLayer {
public:
    PrologueLayer(StageVisit& visit, eng::Ref<eng::Group> parent);

    eng::Ref<eng::Group> group() const { return group_; }
    SkeloAnimationPtr opening() const { return opening_; }
    void remove();

private:
    eng::Ref<eng::Group> group_;
    SkeloAnimationPtr opening_;
};

} // namespace game::sea2
