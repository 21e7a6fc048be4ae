// The three endings of denchu, each a skeleton animation over the emptied street: the hammer
// brings the boyfriend down (1, "success"), the cat joins in when he is grabbed at (2, "catEnd"),
// an old man steps in over the thrown can (3, "oyajiEnd"). Each plays once; 1000 ms after its
// skeleton has ended the frame's end of the ending follows (the stage's pause routine, the
// result, the unlock), or in a replay the overlay hides. The skeletons' events bring in the
// music, the sounds and the shakes of the street.
// Not here: what starts an ending (stage_layer, item_chain).
#pragma once
#include "game/plugin/skelo/skelo_helper.h"

#include <map>
#include <string>

namespace game::denchu {

class StageLayer;

class EndingAnimations {
public:
    static constexpr const char* kDataDir = "skelo_data/denchu";
    static constexpr const char* kLayer = "アニメーションレイヤー";
    static constexpr double kAfterSkeleton = 1000;  // ms from the skeleton's end to the result

    explicit EndingAnimations(StageLayer& stage);

    // The three skeletons, from the app's own resources, into the animation layer.
    void load();
    // showAnimation: ending n over the emptied street.
    void show(int n);
    // The bars and the street's people and things go; the sky, the clouds, the buildings and
    // the animation layer stay.
    void setObjectsInvisible();

    SkeloAnimationPtr skeleton(int n) const;
    // The key of ending n's skeleton in the visit's skeletons.
    static const char* keyOf(int n);

private:
    void listen(const std::string& key, const SkeloAnimationPtr& skelo);

    StageLayer& stage_;
    std::map<int, SkeloAnimationPtr> skeletons_;
};

} // namespace game::denchu
