// --png: the posed skeleton's draw list drawn with SDL's software renderer, fitted into a
// 512 x 512 picture. A page picture that is missing is drawn as a grey placeholder.
#pragma once
#include "engine/skeleton/draw_list.h"

#include <filesystem>
#include <string>

namespace skeleton_tool {

// False, and why in error, when the picture cannot be made or written.
bool drawPng(const eng::skel::DrawList& list, const std::filesystem::path& out, std::string& error);

} // namespace skeleton_tool
