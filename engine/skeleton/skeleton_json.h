// Reads skeleton data from the skeleton tool's JSON export, 3.x layout: bones, slots, IK,
// transform and path constraints, skins (the older map layout and the later array layout, with
// the bones and constraints a skin carries) with every attachment kind (see attachment_json.h),
// events and animations (bone, slot, draw-order, event, deform and constraint timelines with
// linear, stepped and Bezier curves). What it cannot play yet and 4.x files are refused with
// an error that names what is missing.
#pragma once
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"

#include <memory>
#include <string_view>

namespace eng::skel {

// Throws SkeletonError ("skeleton: ...") for bad or unsupported data. Lengths and positions are
// multiplied by scale.
std::shared_ptr<const SkeletonData> readSkeletonJson(std::string_view json, std::shared_ptr<const Atlas> atlas,
                                                     float scale = 1);

} // namespace eng::skel
