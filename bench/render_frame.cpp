// One software-rendered 640 x 1136 frame: a full-screen background and 60 pictures drawn from
// the display tree by the SDL renderer, beside SDL's own cost of copying the same textures to
// the same places without a display tree. Counters: tree_ms and sdl_ms (medians per frame)
// and their ratio. Target: tree_ms <= 8.
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/folder_resolver.h"
#include "engine/display/group.h"
#include "engine/render/sdl_asset_info.h"
#include "engine/render/sdl_fonts.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sdl_software_target.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
// Compares two ways of drawing one scene onto the same software target. A fixture writes the
// pictures to a temporary folder, builds the display tree from them and records matching direct
// copies in the same order. The benchmark then alternates a tree render with a direct one, times
// each with its own clock and reports medians, which a few slow frames hardly move.
constexpr int kPictures = 60;
constexpr int kKinds = 6;
constexpr int kSize = 120;

// A picture with a soft alpha edge, so blending is really done.
void writePicture(const fs::path& file, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            // Alpha rises from 64 at the border by 16 per pixel inwards and is capped: 11 pixels
            // in gives 240, and from 12 pixels in the picture is opaque.
            auto a = static_cast<Uint8>(std::min(255, 64 + edge * 16));
            // Pitch counts bytes, so it is divided by 4 to index 32-bit pixels; a row may be wider
            // than w.
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, r, Uint8(g ^ (x & 31)), b, a);
        }
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// Takes a copy, so sorting leaves the caller's samples in order. An even count gives the upper
// middle value: of four samples, the third smallest.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Declaration order carries dependencies: fonts come before assets, and target before the renderer
// drawing on it, so destruction runs safely in reverse. The engine is given addresses of members,
// so a Frame must not be copied or moved.
struct Frame {
    fs::path dir;
    eng::FolderResolver resolver;
    eng::SdlFonts fonts;
    eng::SdlAssetInfo assets{fonts};
    eng::VirtualClock clock;
    std::unique_ptr<eng::Engine> engine;
    eng::SdlSoftwareTarget target{640, 1136};
    eng::SdlRenderer renderer{target.renderer(), fonts};
    std::vector<std::pair<SDL_Texture*, SDL_FRect>> raw;  // the same draws, made directly

    Frame() {
        std::string tmpl = (fs::temp_directory_path() / "pr_bench_render_XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        fs::create_directories(dir / "resource");
        // Set before the engine is created, which receives this member's address.
        resolver = eng::FolderResolver(dir);
        writePicture(dir / "resource/bg.png", 640, 1136, 40, 80, 120);
        for (int k = 0; k < kKinds; ++k)
            writePicture(dir / "resource" / ("p" + std::to_string(k) + ".png"), kSize, kSize, Uint8(200 - k * 30),
                         Uint8(k * 40), 90);
        engine = std::make_unique<eng::Engine>(clock, &resolver, &assets);
        renderer.setPresent(false);
        auto& d = engine->display();
        auto bg = d.newImage({}, "bg.png");
        // Images are placed by their centre and raw copies by their top left corner, so (320, 568)
        // here matches (0, 0) below.
        bg->x = 320, bg->y = 568;
        addRaw("bg.png", 0, 0, 640, 1136);
        auto layer = d.newGroup();
        for (int i = 0; i < kPictures; ++i) {
            std::string name = "p" + std::to_string(i % kKinds) + ".png";
            auto img = d.newImage(layer, name);
            // Six columns and ten rows at a step of 100, less than the 120-pixel size, so
            // neighbours overlap by 20 pixels and the soft edges blend. Picture 7 is centred at
            // (170, 180), and its raw copy starts at (110, 120).
            img->x = 70 + (i % 6) * 100;
            img->y = 80 + (i / 6) * 100;
            addRaw(name, float(img->x - kSize / 2), float(img->y - kSize / 2), kSize, kSize);
        }
        renderer.render(engine->registry().root());  // loads every texture once
    }
    ~Frame() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Calls must follow the tree's drawing order, since drawRaw replays them in sequence. The
    // texture is borrowed from the renderer's cache.
    void addRaw(const std::string& name, float x, float y, float w, float h) {
        const eng::CachedTexture& t = renderer.textures().picture(dir / "resource" / name);
        raw.push_back({t.texture, SDL_FRect{x, y, w, h}});
    }
    void drawRaw() {
        SDL_Renderer* r = target.renderer();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (auto& [tex, dst] : raw) {
            // Colour and alpha modulation stay set on a texture between draws, and the tree
            // renderer uses these textures too, so both are reset to neutral before each copy.
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            SDL_RenderCopyF(r, tex, nullptr, &dst);
        }
    }
};

double msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

void BM_RenderFrame(benchmark::State& state) {
    Frame f;
    std::vector<double> tree, sdl;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        f.renderer.render(f.engine->registry().root());
        tree.push_back(msSince(t0));
        // The direct draw is kept out of the benchmark's own time and measured only by t1.
        // Alternating the two lets both meet similar machine conditions.
        state.PauseTiming();
        auto t1 = std::chrono::steady_clock::now();
        f.drawRaw();
        sdl.push_back(msSince(t1));
        state.ResumeTiming();
    }
    double t = median(tree), s = median(sdl);
    state.counters["tree_ms"] = t;
    state.counters["sdl_ms"] = s;
    // Above 1 means the tree costs more than the bare copies: 6 ms against 5 ms gives 1.2.
    state.counters["ratio"] = s > 0 ? t / s : 0;
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
