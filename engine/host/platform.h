// Platform: every engine service the game stands on, built once per run by a host (the window,
// the automation driver, a test) and wired into the engine's frame: the files module resolves
// picture paths, and finished network, archive and audio work is delivered at the frame's poll step.
// It knows nothing of the game; the host chooses the clock and the folders. Audio runs on the
// engine's game clock, so sounds hold across a suspension as timers do. On a virtual clock each
// frame first waits for the extractions and transfers under way (those a server holds on
// purpose pass in virtual time), so a run's frames depend only on its inputs.
#pragma once
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/dispatcher.h"
#include "engine/core/engine.h"
#include "engine/core/platform_info.h"
#include "engine/io/files.h"
#include "engine/io/unzipper.h"
#include "engine/native/native.h"
#include "engine/net/http.h"

#include <chrono>
#include <filesystem>

namespace eng {

struct PlatformOptions {
    FileRoots roots;
    AssetInfo* assets = nullptr;  // null: the engine's built-in picture and text measures
    PlatformInfo info = PlatformInfo::detect();
    Native::Printer print{};      // where outside links are printed (default: standard output)
    bool audioDevice = false;     // true: SDL_mixer on the sound device (silent when none opens)
};

class Platform {
public:
    Platform(Clock& clock, PlatformOptions options);
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Clock& clock() { return clock_; }
    Files& files() { return files_; }
    Engine& engine() { return engine_; }
    ErrorRoute& errors() { return engine_.errors(); }
    Http& http() { return http_; }
    Unzipper& unzipper() { return unzipper_; }
    Native& native() { return native_; }
    Audio& audio() { return audio_; }
    PlatformInfo& info() { return info_; }
    // App-wide events ("remote_popup").
    EventBus& bus() { return bus_; }

    // True while network or archive work is under way.
    bool backgroundWorkPending() const;

private:
    // On a virtual clock, before each frame: waits until the background work under way has what
    // that frame should hear, so the frame depends on the work, not on how busy the machine is.
    void waitForBackgroundWork();

    Clock& clock_;
    Files files_;
    Engine engine_;
    Http http_;
    Unzipper unzipper_;
    Native native_;
    Audio audio_;
    PlatformInfo info_;
    EventBus bus_;
};

} // namespace eng
