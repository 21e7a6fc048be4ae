/*
 * Runs the game's executable through the shell in the test's own folder, gathers its exit code and
 * output, and reads the pixels of a screenshot. runText only stores the script and hands over to
 * run.
 */
#include "support/game_run.h"

#include "support/fixture_file.h"

#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace test {

GameRunFolder::GameRunFolder(const std::string& prefix) : folder_(prefix) {}

GameRunResult GameRunFolder::run(const fs::path& script, const std::string& serverUrl, const std::string& extra) const {
    const fs::path out = path() / "out.txt";
    // Paths are quoted so that they may hold spaces, whereas extra is added bare so that the shell
    // splits it into several arguments. If cd fails, && keeps the game from starting.
    std::string cmd = "cd '" + path().string() + "' && " + PR_BIN_DIR + "/pell_ridge --headless --script '" +
                      script.string() + "' --data-dir '" + dataDir().string() + "'";
    if (!serverUrl.empty()) cmd += " --server '" + serverUrl + "'";
    if (!extra.empty()) cmd += " " + extra;
    // Seeded unless the test seeds it: a run then repeats exactly, whatever the machine is doing.
    if (extra.find("--seed") == std::string::npos) cmd += " --seed 7";
    cmd += " >'" + out.string() + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    // std::system gives a wait status, not the exit code: on Linux an exit with 3 arrives as 768,
    // from which WEXITSTATUS takes the 3.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

GameRunResult GameRunFolder::runText(const std::string& script, const std::string& serverUrl,
                                     const std::string& extra) const {
    const fs::path file = path() / "script.txt";
    writeFixture(file, script);
    return run(file, serverUrl, extra);
}

Screenshot::Screenshot(const fs::path& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) {
        error_ = IMG_GetError();
        return;
    }
    // One fixed format of four bytes a pixel lets at read each pixel as a Uint32, whatever the
    // file held.
    surface_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!surface_) error_ = SDL_GetError();
}

Screenshot::~Screenshot() {
    if (surface_) SDL_FreeSurface(surface_);
}

int Screenshot::width() const { return surface_ ? surface_->w : 0; }

SDL_Color Screenshot::at(int x, int y) const {
    SDL_Color c{0, 0, 0, 0};
    // A point outside the picture, or a screenshot that did not load, gives transparent black.
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return c;
    // The pitch counts bytes and may include padding, so the row step comes from it and not from
    // the width: with a pitch of 2560 a row is 640 pixels, and (10, 2) is index 1290.
    Uint32 v = static_cast<Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
    SDL_GetRGBA(v, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

} // namespace test
