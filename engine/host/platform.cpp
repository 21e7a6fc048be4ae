#include "engine/host/platform.h"

#include <cstdio>

namespace eng {

static void logLine(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

Platform::Platform(Clock& clock, PlatformOptions options)
    : clock_(clock),
      files_(std::move(options.roots)),
      engine_(clock, &files_, options.assets),
      http_(engine_.errors(), files_),
      unzipper_(engine_.errors(), files_),
      native_(engine_.errors(), std::move(options.print)),
      audio_(openAudioBackend(options.audioDevice, logLine), engine_.errors(), logLine, &engine_.gameClock()),
      info_(std::move(options.info)) {
    if (auto* virtualClock = dynamic_cast<VirtualClock*>(&clock)) {
        http_.paceBy(virtualClock);
        unzipper_.paceFrames();
        engine_.setBeforeVirtualFrame([this] { waitForBackgroundWork(); });
    }
    engine_.addServicePoll([this] { http_.poll(); });
    engine_.addServicePoll([this] { unzipper_.poll(); });
    engine_.addServicePoll([this] { audio_.update(engine_.now()); });
    // Sound times stand still with the game clock; the device goes quiet with them.
    engine_.input().addSystemListener([this](const SystemEvent& e) {
        if (e.type == "applicationSuspend") audio_.holdOutput(true);
        if (e.type == "applicationResume") audio_.holdOutput(false);
    });
}

bool Platform::backgroundWorkPending() const { return http_.activeCount() > 0 || unzipper_.activeCount() > 0; }

// Unpacking is local work of moments on a phone, and the local server answers at once: a frame
// waits for both, or a busy machine would land them frames later in virtual time. The limits
// only keep a stuck worker or a server that never answers from hanging the run.
static constexpr std::chrono::seconds kLocalWorkLimit{60};
static constexpr std::chrono::seconds kTransferLimit{60};

void Platform::waitForBackgroundWork() {
    unzipper_.waitForAll(kLocalWorkLimit);
    http_.settle(kTransferLimit);
}

} // namespace eng
