// The names of the scenes that views and overlays change to, so none of them needs a scene's
// header for a name.
#pragma once
#include <string>

namespace game::scene_names {

constexpr const char* kStageList = "scenes.stage_list";
constexpr const char* kStageTitle = "scenes.stage_title";
constexpr const char* kResultOverlay = "overlays.result";

// A stage's scene: "scenes." + its id.
inline std::string stage(const std::string& stageId) { return "scenes." + stageId; }

} // namespace game::scene_names
