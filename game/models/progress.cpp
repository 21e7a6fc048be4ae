/*
 * Wires the progress models to the app's services and settings. The ending model keeps references
 * to services_ and settings_, so what the constructor body fills in and what load refreshes
 * reaches it without being passed again.
 */
#include "game/models/progress.h"

#include "game/app.h"

#include <cstdio>

namespace game {
namespace {

ModelSettings settingsOf(const App& app) {
    ModelSettings s;
    s.resourcesUrl = app.settings.resourcesUrl;
    s.language = app.buildFlags.defaultLanguage;
    s.dlResources = app.buildFlags.dlResources;
    s.isDebug = app.buildFlags.isDebug;
    s.isAndroid = app.settings.isAndroid;
    return s;
}

} // namespace

// Members are initialised in their declared order, which matters here: settings_ and services_
// come before the models that refer to them, and endings_ and tutorial_ before stages_, which is
// built from both.
Progress::Progress(App& app)
    : app_(app),
      settings_(settingsOf(app)),
      services_(app.files(), app.engine().gameClock()),
      endings_(services_, settings_),
      tutorial_(services_),
      stages_(services_, settings_, endings_, tutorial_) {
    services_.http = &app.platform().http();
    services_.unzipper = &app.platform().unzipper();
    // Debug output only in debug builds; faults the models mended always leave a line.
    services_.log = [this](std::string_view line) {
        // A string_view need not end in a null character, so its length is passed as the
        // precision.
        if (settings_.isDebug) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    };
    services_.warning = [](std::string_view line) {
        std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    };
    pollId_ = app.engine().addServicePoll([this] { stages_.poll(); });
}

// The poll callback uses stages_, so it is removed here, before the members are destroyed.
Progress::~Progress() { app_.engine().removeServicePoll(pollId_); }

void Progress::load() {
    settings_ = settingsOf(app_);  // as the start-up left them
    stages_.load();
}

} // namespace game
