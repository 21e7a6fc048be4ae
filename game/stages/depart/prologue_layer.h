// The prologue of the department store: the couple walks in, he runs to flirt with a shopper,
// the heroine catches him and he flees, she apologises and runs after him. An 18.1-second chain
// of steps, then a black fade hands over to the first floor. Its skip button shows throughout;
// the hand-over runs once, by the natural end or the skip, whichever comes first.
// Not here: the floors' start (DepartScene::startFloors).
#pragma once
#include "engine/display/group.h"
#include "game/stages/kit/image_groups.h"

namespace game {
class StageVisit;
}

namespace game::depart {

class DepartScene;

class PrologueLayer {
public:
    // Timer keys.
    static constexpr const char* kBijoLoop = "美女が服を選んでいる";
    static constexpr const char* kKareshiLoop = "彼氏が動く";
    static constexpr const char* kKanojoLoop = "彼女が動く";
    static constexpr const char* kKirakira = "キラキラ";
    static constexpr double kLength = 18100;     // the last step's time
    static constexpr double kFade = 1000;        // the hand-over's fade in, and its hold

    PrologueLayer(DepartScene& scene, StageVisit& visit);

    // Plays the prologue.
    void show();
    void remove();
    eng::Ref<eng::Group> layer() const { return layer_; }
    const kit::ImageGroups& groups() const { return groups_; }
    bool handingOver() const { return handingOver_; }

private:
    void steps();
    void handOver();
    void runAt(eng::Ref<eng::DisplayObject> group, double x, double y, double time, bool outQuad);

    DepartScene& scene_;
    StageVisit& visit_;
    eng::Ref<eng::Group> layer_;
    kit::ImageGroups groups_;
    bool handingOver_ = false;
};

} // namespace game::depart
