// The two full-screen layers of the endings, over the stage layer and the prologue: the
// fireplace scene of the clear ending, and the heroine rolling down the mountain in endings 2
// and 3. Each is a hidden black rectangle with its skeletons above it, built with the scene.
// Not here: the endings' starts on the stage layer (snow_endings.h).
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "game/scenes/stage_visit.h"
#include "game/stages/kit/motions.h"

namespace game::yukiyama {

class YukiyamaScene;

class DanroLayer {
public:
    DanroLayer(YukiyamaScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer);

    // The fireplace scene; at its end a cover, and behind it the last scene of the clear.
    void show();
    void remove();
    eng::Ref<eng::Group> layer() const { return layer_; }

private:
    void hangEvents();

    YukiyamaScene& scene_;
    StageVisit& visit_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
    eng::Ref<eng::Rect> black_;
};

class KorogaruLayer {
public:
    KorogaruLayer(YukiyamaScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer);

    // The fall; its end is the natural end of the ending under way (2 or 3).
    void show();
    eng::Ref<eng::Group> layer() const { return layer_; }
    // The channel of the rolling sound (0: none yet).
    int rollChannel() const { return rollChannel_; }

private:
    void hangEvents();

    YukiyamaScene& scene_;
    StageVisit& visit_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
    eng::Ref<eng::Rect> black_;
    int rollChannel_ = 0;
};

} // namespace game::yukiyama
