// The game's executable plays each ending of gomibako1 under the driver from a fresh data folder
// against the local server (the scripts in scripts/), and each script's screenshot shows the
// pictures of its key moment where the camera of that moment puts them.
#include "support/server_process.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path path;
    Folder() {
        std::string t = (fs::temp_directory_path() / "gomibako1_script_XXXXXX").string();
        path = ::mkdtemp(t.data());
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A placeholder's colour at a content point of the screenshot.
struct Sample {
    const char* picture;
    int x, y;
    unsigned colour;  // 0xrrggbb, as the art manifest gives it
};

struct ScriptCase {
    const char* name;  // scripts/<name>.txt writes <name>.png
    std::vector<Sample> samples;
};

SDL_Color pixel(SDL_Surface* s, int x, int y) {
    Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_Color c;
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

class EndingScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(EndingScript, ReachesItsEndingAndTheScreenshotShowsItsKeyMoment) {
    const auto& c = GetParam();
    test::ServerProcess server;
    Folder dir;
    const fs::path script = fs::path(PR_SOURCE_DIR) / "tests/stages/gomibako1/scripts" / (std::string(c.name) + ".txt");
    const fs::path out = dir.path / "out.txt";
    const std::string cmd = "cd '" + dir.path.string() + "' && " + PR_BIN_DIR + "/pell_ridge --headless --script '" +
                            script.string() + "' --data-dir '" + (dir.path / "data").string() + "' --server '" +
                            server.url() + "' >'" + out.string() + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    ASSERT_TRUE(WIFEXITED(raw)) << text.str();
    ASSERT_EQ(WEXITSTATUS(raw), 0) << text.str();

    const fs::path shot = dir.path / (std::string(c.name) + ".png");
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(img->w, 640);
    for (const auto& s : c.samples) {
        SCOPED_TRACE(s.picture);
        SDL_Color got = pixel(img, s.x, s.y);
        EXPECT_NEAR(got.r, (s.colour >> 16) & 0xff, 24);
        EXPECT_NEAR(got.g, (s.colour >> 8) & 0xff, 24);
        EXPECT_NEAR(got.b, s.colour & 0xff, 24);
    }
    SDL_FreeSurface(img);
}

// Where each picture lands: its place in the positions file, through the stage layer's zoom.
INSTANTIATE_TEST_SUITE_P(
    Gomibako1, EndingScript,
    ::testing::Values(
        // 3 s: the heroine glares at the boyfriend in the small can (zoom 1.3, x -200).
        ScriptCase{"clear", {{"gomibako_s/clear_3_kareshi", 195, 560, 0x90be6d}, {"kanojo/clear_3_kanojo", 216, 950, 0xffafcc}}},
        // 10.3 s: the heroine on top of the utility pole, the boss dog below (zoom 1.5).
        ScriptCase{"boss_dog", {{"kanojo/denchu_ue", 135, 480, 0xffafcc}, {"boss_dog/denchu_1", 225, 850, 0x6d597a}}},
        // 11.6 s: the heroine reels beside the fallen can and the angry old man (zoom 1.2).
        ScriptCase{"thunder",
                   {{"kanojo/kurakura", 384, 900, 0xffafcc}, {"kaminari/okoru", 560, 500, 0xf8961e},
                    {"gomibako_big/taoreru_3", 600, 760, 0x577590}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
