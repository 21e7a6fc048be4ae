// The game's executable under the driver, from a fresh data folder: it boots to the start
// screen, counts each start in "userData.json", and its screenshot shows the start screen's
// pictures where their positions say.
#include "engine/io/json.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path path;
    Folder() {
        std::string t = (fs::temp_directory_path() / "boot_script_XXXXXX").string();
        path = ::mkdtemp(t.data());
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

int runScript(const Folder& dir, const std::string& script, std::string& output) {
    auto file = dir.path / "script.txt", out = dir.path / "out.txt";
    std::ofstream(file) << script;
    std::string cmd = std::string(PR_BIN_DIR) + "/pell_ridge --headless --script '" + file.string() +
                      "' --data-dir '" + (dir.path / "data").string() + "' >'" + out.string() + "' 2>&1";
    int raw = std::system(cmd.c_str());
    std::stringstream s;
    s << std::ifstream(out).rdbuf();
    output = s.str();
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string bootScript(int loginNum, const fs::path& shot) {
    return "wait 400\n"
           "expect scene scenes.start\n"
           "expect overlay none\n"
           "expect doc userData.json /login_num " + std::to_string(loginNum) + "\n"
           "wait 3000\n"
           "expect image ui/start/start.png\n"
           "screenshot " + shot.string() + "\n";
}

SDL_Color pixel(SDL_Surface* s, int x, int y) {
    Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_Color c;
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

SDL_Color hex(const std::string& h) {
    auto part = [&](int i) { return static_cast<Uint8>(std::stoi(h.substr(1 + 2 * i, 2), nullptr, 16)); };
    return {part(0), part(1), part(2), 255};
}

}  // namespace

TEST(BootScript, StartsOnTheStartScreenAndCountsEachStart) {
    Folder dir;
    std::string out;
    auto shot = dir.path / "start.png";
    ASSERT_EQ(runScript(dir, bootScript(1, shot), out), 0) << out;
    ASSERT_EQ(runScript(dir, bootScript(2, shot), out), 0) << out;

    // Picture boxes from the art manifest, sampled just inside a corner (their name is written
    // in the middle). The film overlay's noise may tint a frame a little.
    std::ifstream manifest(fs::path(PR_SOURCE_DIR) / "resources/art/images_start.json");
    std::stringstream text;
    text << manifest.rdbuf();
    auto art = eng::json::decode(text.str());
    SDL_Surface* raw = IMG_Load(shot.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(img->w, 640);
    for (auto& p : art["pictures"]) {
        const std::string path = p["path"];
        if (path != "ui/start/start.png" && path != "ui/start/studio_kumiro.png" && path != "ui/start/title/do.png")
            continue;
        SCOPED_TRACE(path);
        const int x = p["x"].get<int>() + p["w"].get<int>() / 2 - 6;
        const int y = p["y"].get<int>() + p["h"].get<int>() / 2 - 6;
        SDL_Color want = hex(p["color"]), got = pixel(img, x, y);
        EXPECT_NEAR(got.r, want.r, 24);
        EXPECT_NEAR(got.g, want.g, 24);
        EXPECT_NEAR(got.b, want.b, 24);
    }
    SDL_FreeSurface(img);
}
