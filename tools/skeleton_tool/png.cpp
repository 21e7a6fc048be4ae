/*
 * Draws each item of a draw list as textured triangles into an offscreen square and saves the
 * result. The box from drawnBox fixes one scale and centre for the whole list, so proportions are
 * kept. Pages loads each texture path once and owns the textures; it is declared after the target
 * in drawPng, so they are destroyed while the target still exists.
 */
#include "tools/skeleton_tool/png.h"

#include "engine/render/sdl_software_target.h"
#include "tools/skeleton_tool/pose.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace skeleton_tool {
namespace {

constexpr int kSize = 512;
constexpr float kMargin = 8;

// Clamping comes first because a value outside 0 to 255 would wrap in the cast; 0.5 gives 127.5,
// which rounds to 128.
Uint8 byte(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

SDL_BlendMode blendMode(eng::BlendMode mode) {
    switch (mode) {
    case eng::BlendMode::Additive:
    case eng::BlendMode::Screen: return SDL_BLENDMODE_ADD;   // the software renderer has no screen
    case eng::BlendMode::Multiply: return SDL_BLENDMODE_MUL;
    // Leaves the switch for the final return, which also serves any mode not listed.
    case eng::BlendMode::Normal: break;
    }
    return SDL_BLENDMODE_BLEND;
}

// Page textures by path, a grey placeholder for a picture that cannot be read.
class Pages {
public:
    explicit Pages(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~Pages() {
        for (auto& [path, t] : textures_) SDL_DestroyTexture(t);
    }
    SDL_Texture* get(const std::string& path) {
        auto it = textures_.find(path);
        if (it != textures_.end()) return it->second;
        SDL_Surface* s = IMG_Load(path.c_str());
        if (!s) {
            s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
            if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 160, 160, 160, 200));
        }
        SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
        if (s) SDL_FreeSurface(s);
        // A null texture is stored as well, so a failed path is not tried again; SDL then draws
        // its triangles in plain vertex colours.
        return textures_[path] = t;
    }

private:
    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*> textures_;
};

} // namespace

bool drawPng(const eng::skel::DrawList& list, const std::filesystem::path& out, std::string& error) {
    eng::SdlSoftwareTarget target(kSize, kSize);
    SDL_Renderer* r = target.renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    Box box = drawnBox(list);
    float scale = 1, cx = 0, cy = 0;
    if (!box.empty) {
        float span = std::max(box.width, box.height);
        // The longer side fills the square less both margins: 512 - 16 = 496, so a 248 by 100 box
        // gets scale 2. A box with no extent keeps scale 1, avoiding a division by zero.
        scale = span > 0 ? (kSize - 2 * kMargin) / span : 1;
        cx = box.x + box.width / 2, cy = box.y + box.height / 2;
    }
    Pages pages(r);
    std::vector<SDL_Vertex> vertices;
    for (const auto& item : list.items) {
        SDL_Texture* texture = pages.get(item.page->texturePath);
        // The blend mode is stored on the texture, which items of the same page share, so it must
        // be set again before each draw.
        if (texture) SDL_SetTextureBlendMode(texture, blendMode(item.blend));
        vertices.clear();
        for (int i = 0; i < item.indexCount; ++i) {
            // Resolves each index to a full vertex, so the draw call needs no index array and
            // reads the vertices in threes. With scale 2 and a box from y 0 to 248, cy is 124 and
            // the top vertex lands at (124 - 248) * 2 + 256 = 8, exactly the margin.
            const auto& v = list.vertex(item, list.index(item, i));
            // y up in the skeleton, down in the picture.
            vertices.push_back({{(v.x - cx) * scale + kSize / 2.0f, (cy - v.y) * scale + kSize / 2.0f},
                                {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)},
                                {v.u, v.v}});
        }
        SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    }
    SDL_RenderPresent(r);
    return target.savePng(out, &error);
}

} // namespace skeleton_tool
