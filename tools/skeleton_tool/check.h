// --check: every animation played from 0 to its end in 1/60 s steps, once with each skin,
// watching for a bone or a drawn vertex that is not finite.
#pragma once
#include "engine/skeleton/skeleton_data.h"

#include <memory>
#include <ostream>

namespace skeleton_tool {

// 0 when all is finite; 1 after naming the animation, the skin and the time of the first fault.
int checkAnimations(const std::shared_ptr<const eng::skel::SkeletonData>& data, std::ostream& out);

} // namespace skeleton_tool
