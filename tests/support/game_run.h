// The game's executable under the automation driver, in a fresh folder of its own that holds the
// run's data folder, its script and its screenshots (a relative screenshot path lands there), and
// the pixels of a screenshot it took. For the tests that walk roads of the whole game.
#pragma once
#include "support/temp_folder.h"

#include <SDL.h>

#include <filesystem>
#include <string>

namespace test {

struct GameRunResult {
    int exitCode = -1;  // -1 when the game did not exit by itself
    std::string output; // what it printed, standard output and error together
};

class GameRunFolder {
public:
    explicit GameRunFolder(const std::string& prefix = "game_run");

    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path dataDir() const { return path() / "data"; }

    // `pell_ridge --headless --script FILE --data-dir <folder>/data`, run inside the folder,
    // against serverUrl when one is given, with --seed 7 unless `extra` seeds it; `extra` is added
    // to the command line as it stands.
    GameRunResult run(const std::filesystem::path& script, const std::string& serverUrl = "",
                      const std::string& extra = "") const;
    // The same with the script's text, written into the folder first.
    GameRunResult runText(const std::string& script, const std::string& serverUrl = "",
                          const std::string& extra = "") const;

private:
    TempFolder folder_;
};

// A screenshot's pixels, read once.
class Screenshot {
public:
    explicit Screenshot(const std::filesystem::path& file);
    ~Screenshot();
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    bool loaded() const { return surface_ != nullptr; }
    const std::string& error() const { return error_; }
    int width() const;
    SDL_Color at(int x, int y) const;

private:
    SDL_Surface* surface_ = nullptr;
    std::string error_;
};

} // namespace test
