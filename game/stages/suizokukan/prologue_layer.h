// The aquarium's prologue on one screen: the boyfriend flirts with a sparkling beauty, is
// caught by the heroine and flees; she apologises and runs after him with the dog. A chain of
// steps, each its delay after the one before; its end or the skip hands over to the stage
// layer through a black cover, and whichever begins first is the only one that does.
// Not here: the stage layer it hands over to.
#pragma once
#include "engine/display/group.h"
#include "game/scenes/stage_visit.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"

namespace game::suizokukan {

class SuizokukanScene;

class PrologueLayer {
public:
    // Made first of the scene's layers, so it lies lowest.
    PrologueLayer(SuizokukanScene& scene, StageVisit& visit);

    // The music, the chain and the skip button (visible from the first moment).
    void show();
    void remove();

    const kit::ImageGroups& groups() const { return groups_; }
    eng::Ref<eng::Group> layer() const { return layer_; }
    bool handingOver() const { return handingOver_; }

private:
    void walkIn();
    void spotBeauty();
    void beautySurprised();
    void kanojoNotices();
    void kanojoAngry();
    void kareshiSurprised();
    void kareshiFlees();
    void apologise();
    void chase();
    void changeScene();
    void skip();
    // True the first time either way to the stage begins.
    bool beginHandOver();

    SuizokukanScene& scene_;
    StageVisit& visit_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
    kit::ImageGroups groups_;
    bool handingOver_ = false;
};

} // namespace game::suizokukan
