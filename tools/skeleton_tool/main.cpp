// pell_ridge_skeleton: one skeleton export, for artists and maintainers. Prints the bounds of
// a pose, checks every animation with every skin, or draws a pose to PNG. A file it cannot
// read exits 1 with the reader's message.
#include "engine/skeleton/skeleton_error.h"
#include "tools/skeleton_tool/check.h"
#include "tools/skeleton_tool/load.h"
#include "tools/skeleton_tool/options.h"
#include "tools/skeleton_tool/png.h"
#include "tools/skeleton_tool/pose.h"

#include <cmath>
#include <iostream>
#include <stdexcept>

namespace {

// Rounded to a thousandth, so that float noise (cos 90 degrees) prints as 0.
float shown(float v) {
    float r = std::round(v * 1000) / 1000;
    return r == 0 ? 0.0f : r;
}

} // namespace

int main(int argc, char** argv) {
    using namespace skeleton_tool;
    std::string error;
    auto options = parseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "pell_ridge_skeleton: " << error << "\n" << kUsage;
        return 2;
    }
    try {
        std::filesystem::path atlas = options->atlas;
        if (atlas.empty()) atlas = findAtlas(options->json, error);
        if (atlas.empty()) {
            std::cerr << "pell_ridge_skeleton: " << error << "\n";
            return 1;
        }
        auto data = loadExport(options->json, atlas);
        if (options->action == Action::Check) return checkAnimations(data, std::cout);
        eng::skel::Skeleton skeleton(data);
        pose(skeleton, data, options->skin, options->animation, options->time);
        eng::skel::DrawList list;
        list.keepInvisible = options->action == Action::Bounds;
        skeleton.buildDrawList(list);
        if (options->action == Action::Bounds) {
            Box b = drawnBox(list);
            std::cout << "bounds " << shown(b.x) << " " << shown(b.y) << " " << shown(b.width) << " " << shown(b.height)
                      << "\n";
            return 0;
        }
        if (!drawPng(list, options->png, error)) {
            std::cerr << "pell_ridge_skeleton: " << error << "\n";
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
