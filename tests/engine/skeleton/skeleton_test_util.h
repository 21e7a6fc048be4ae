// Helpers of the skeleton runtime tests: small atlases and skeletons from text, a temporary
// folder, and loading generated skeletons with their page pictures.
#pragma once
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/region_attachment.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_error.h"
#include "engine/skeleton/skeleton_json.h"
#include "support/temp_folder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace skeleton_test {

// One 256 x 256 page holding a 16 x 16 region for each name.
inline std::shared_ptr<const eng::skel::Atlas> boxAtlas(std::initializer_list<const char*> names) {
    std::string text = "page.png\nsize: 256,256\n";
    int x = 0;
    for (const char* n : names) {
        text += std::string(n) + "\n  xy: " + std::to_string(x) + ", 0\n  size: 16, 16\n";
        x += 16;
    }
    return eng::skel::Atlas::parse(text, [](eng::skel::AtlasPage& p) { p.texturePath = "mem/" + p.name; });
}

// A 64 x 64 page x/p.png: "trim", a 20 x 10 picture trimmed to its 10 x 6 middle (4 from the
// left, 2 from the bottom) at 0,0; "turn", a 20 x 10 picture turned on the page at 20,0.
inline std::shared_ptr<const eng::skel::Atlas> trimTurnAtlas() {
    return eng::skel::Atlas::parse(R"(
p.png
size: 64,64
trim
  xy: 0, 0
  size: 10, 6
  orig: 20, 10
  offset: 4, 2
turn
  rotate: true
  xy: 20, 0
  size: 20, 10
)",
                                   [](eng::skel::AtlasPage& p) { p.texturePath = "x/" + p.name; });
}

inline std::shared_ptr<const eng::skel::SkeletonData> readJson(const std::string& json, float scale = 1) {
    return eng::skel::readSkeletonJson(json, boxAtlas({"a", "b", "c"}), scale);
}

// Poses the skeleton at time t of the animation (one step from the start).
inline void poseAt(eng::skel::Skeleton& sk, const std::shared_ptr<const eng::skel::SkeletonData>& data,
                   const char* name, float t) {
    eng::skel::AnimationState state(std::make_shared<eng::skel::AnimationStateData>(data));
    state.setAnimation(0, name, false);
    state.update(t);
    state.apply(sk);
}

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder under the system's temporary folder, removed with the object.
using TempDir = test::TempFolder;

// A skeleton loaded from files in a folder, pages resolved to files there.
struct LoadedSkeleton {
    std::shared_ptr<const eng::skel::SkeletonData> data;
    std::unique_ptr<eng::skel::Skeleton> skeleton;
};

inline LoadedSkeleton loadFiles(const std::filesystem::path& dir, const std::string& name) {
    auto atlas = eng::skel::Atlas::parse(readFile(dir / (name + ".atlas")),
                                   [&](eng::skel::AtlasPage& p) { p.texturePath = (dir / p.name).string(); });
    LoadedSkeleton out;
    out.data = eng::skel::readSkeletonJson(readFile(dir / (name + ".json")), atlas);
    out.skeleton = std::make_unique<eng::skel::Skeleton>(out.data);
    return out;
}

// Page pictures as RGBA32 surfaces, by path.
class PageImages {
public:
    ~PageImages() {
        for (auto& [path, s] : pages_) SDL_FreeSurface(s);
    }
    SDL_Surface* get(const std::string& path) {
        auto it = pages_.find(path);
        if (it != pages_.end()) return it->second;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
        pages_[path] = rgba;
        return rgba;
    }

private:
    std::map<std::string, SDL_Surface*> pages_;
};

// The reader's message for a file it refuses; "(accepted)" when it reads it.
inline std::string readError(const std::string& json) {
    try {
        readJson(json);
    } catch (const eng::skel::SkeletonError& e) {
        return e.what();
    }
    return "(accepted)";
}

} // namespace skeleton_test
