// Progress: the player's progress models (stage catalogue, endings, tutorial flags) wired to the
// app: its files, network and unpacking services, its clock, its build flags and settings. It
// checks running stage downloads for stalls at the frame's poll step. The app owns one; load()
// is the stage module's first load (at the first scene change).
#pragma once
#include "game/models/ending_model.h"
#include "game/models/model_services.h"
#include "game/models/stage_model.h"
#include "game/models/tutorial.h"

#include <cstdint>

namespace game {

class App;

class Progress {
public:
    explicit Progress(App& app);
    ~Progress();  // stops the poll and cancels downloads; no event follows
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Reads the build flags and settings as they are now, then the files. Once; later calls do
    // nothing. Throws eng::ScriptError when the game's own data files are unusable.
    void load();

    StageModel& stages() { return stages_; }
    EndingModel& endings() { return endings_; }
    Tutorial& tutorial() { return tutorial_; }
    // The log and analytics hooks may be replaced (the analytics facade sets logEvent).
    ModelServices& services() { return services_; }
    const ModelSettings& settings() const { return settings_; }

private:
    App& app_;
    ModelSettings settings_;
    ModelServices services_;
    EndingModel endings_;
    Tutorial tutorial_;
    StageModel stages_;
    std::uint32_t pollId_ = 0;
};

} // namespace game
