// The cliff's artwork as data: the stage layer's image groups bottom to top, the small offset
// corrections laid on them after building, the close-up of the torn ladder rope, and the
// skeletons with where each one goes.
// Not here: what the play does with them (stage_layer, the endings).
#pragma once
#include "game/modu/ex_image.h"

#include <span>
#include <string>
#include <vector>

namespace game::rock_climbing {

inline constexpr const char* kStageId = "rock_climbing";
inline constexpr const char* kPictureDir = "stages/rock_climbing/";  // under the image folder
inline constexpr const char* kSkeloDir = "skelo_data/rock_climbing";

const std::vector<ImageSetEntry>& stageSettings();
const std::vector<ImageSetEntry>& hashigoEndSetting();

// An offset correction of one group, in content units (x right, y down).
struct Correction {
    const char* key;
    double dx, dy;
};
std::span<const Correction> corrections();

// Where a loaded skeleton goes.
enum class SkeloLayer { Stage, EndAnim, ClearAnim, FallObj, Prologue };
struct SkeletonSpec {
    const char* name;
    const char* files;
    const char* animation;
    bool loop;
    SkeloLayer layer;
};
// The stage layer's own: the climb and the three miss endings, in that order.
std::span<const SkeletonSpec> stageSkeletons();
extern const SkeletonSpec kClearSkeleton;
extern const SkeletonSpec kHappaSkeleton;
extern const SkeletonSpec kOpeningSkeleton;

} // namespace game::rock_climbing
