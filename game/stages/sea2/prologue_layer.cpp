/*
 * Holds the prologue's hidden group and its opening skeleton, which is also registered with the
 * visit.
 */
#include "game/stages/sea2/prologue_layer.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/views/stage_kit.h"

namespace game::sea2 {

PrologueLayer::PrologueLayer(StageVisit& visit, eng::Ref<eng::Group> parent) {
    group_ = app().engine().display().newGroup(parent);
    group_->isVisible = false;
    opening_ = SkeloHelper::loadSkeleton("skelo_data/hamabe", "hamabe.atlas", "hamabe.json", kit::CENTER_X,
                                         kit::CENTER_Y, 1, "opening");
    group_->insert(opening_->group());
    visit.addSkeleton("opening", opening_);
}

// Stops the skeleton before its group leaves the display. The emptied handle makes a second call
// skip the removal.
void PrologueLayer::remove() {
    if (opening_) opening_->stopAnimation();
    if (group_) group_->removeSelf();
    group_ = {};
}

} // namespace game::sea2
