// Placeholder skeleton generator: from a small manifest (bones, one box-shaped part per slot,
// animations with their length, a few keys, events and a loop flag) writes skeleton JSON
// (3.x layout), its atlas text and the atlas page PNG(s). Each part is a box of its own colour
// (its top-left quarter darker, so that a turned or mirrored picture shows) inside a
// transparent margin. The same skeleton can be packed plainly, rotated, trimmed or on two
// pages. Not an art tool: no meshes, no curves other than linear.
//
// Manifest (JSON):
//   {"name": "kemuri_anim", "packing": "plain" | "rotated" | "trimmed" | "two_pages",
//    "bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 0, "y": 40,
//               "rotation": 0, "length": 60}],
//    "parts": [{"name": "body", "bone": "body", "x": 0, "y": 0, "width": 80, "height": 60,
//               "color": "ff8800"}],
//    "animations": [{"name": "jump", "length": 1.0, "loop": false,
//                    "keys": {"body": {"rotate": [[0, 0], [0.5, 20]],
//                                      "translate": [[0, 0, 0], [0.5, 0, 40]],
//                                      "scale": [[0, 1, 1], [0.5, 1.2, 0.8]]}},
//                    "events": [{"name": "ojigi", "time": 0.3}]}]}
// Keys are [time, value...]. Every animation lasts exactly its length; a looping one ends in
// the pose it starts with. Output: <name>.json, <name>.atlas, <name>.png (and <name>_2.png).
#pragma once
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace artgen {

// How the parts' pictures are laid on the atlas pages.
enum class SkeletonPacking { Plain, Rotated, Trimmed, TwoPages };

// A bone of the manifest.
struct SkeletonBoneSpec {
    std::string name, parent;
    float x = 0, y = 0, rotation = 0, length = 0;
};

// One slot with one box-shaped picture on a bone.
struct SkeletonPartSpec {
    std::string name, bone;
    float x = 0, y = 0;
    int width = 0, height = 0;
    std::array<unsigned char, 4> rgba{255, 255, 255, 255};
};

// An event key of an animation.
struct SkeletonEventSpec {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// Keys of one bone in one animation: [time, angle], [time, x, y], [time, sx, sy].
struct SkeletonBoneKeys {
    std::string bone;
    std::vector<std::array<float, 2>> rotate;
    std::vector<std::array<float, 3>> translate, scale;
};

// An animation of the manifest.
struct SkeletonAnimationSpec {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<SkeletonBoneKeys> keys;
    std::vector<SkeletonEventSpec> events;
};

// A whole skeleton manifest.
struct SkeletonManifest {
    std::string name;
    SkeletonPacking packing = SkeletonPacking::Plain;
    std::vector<SkeletonBoneSpec> bones;
    std::vector<SkeletonPartSpec> parts;
    std::vector<SkeletonAnimationSpec> animations;
};

// What writeSkeleton wrote.
struct SkeletonFiles {
    std::filesystem::path json, atlas;
    std::vector<std::filesystem::path> pages;
};

// Throws std::runtime_error ("skeleton manifest: ...") naming what is wrong.
SkeletonManifest parseSkeletonManifest(const nlohmann::json& j);
SkeletonManifest parseSkeletonManifestText(std::string_view text);

// Writes the skeleton's files into outDir (made if missing). Throws std::runtime_error.
SkeletonFiles writeSkeleton(const SkeletonManifest& manifest, const std::filesystem::path& outDir);

// Transparent margin around each part's box, in pixels: trimmed packing cuts it away.
constexpr int kSkeletonPartMargin = 2;

} // namespace artgen
