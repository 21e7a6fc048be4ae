// What the progress models need from the app: the files, the network and unpacking services,
// the clock (download stalls are measured on it), a log line sink, the analytics call, and the
// few settings they read. The app fills one of these; tests fill their own.
#pragma once
#include "engine/core/base_dir.h"
#include "engine/core/clock.h"
#include "engine/io/json.h"

#include <functional>
#include <string>
#include <string_view>

namespace eng {
class Files;
class Http;
class Unzipper;
} // namespace eng

namespace game {

// Settings the models read.
struct ModelSettings {
    std::string resourcesUrl;     // stage archives' base address, ends in "/"
    std::string language = "ja";  // DefaultLanguage
    bool dlResources = true;      // buildFlags.dlResources: stages marked `dl` are downloaded
    bool isDebug = false;         // buildFlags.isDebug: the cheats work
    bool isAndroid = false;       // downloads go to documents on Android, to caches elsewhere
    eng::Micros stallTimeout = 30 * eng::kMicrosPerSecond;  // a download without progress this long fails

    eng::BaseDir saveDir() const { return isAndroid ? eng::BaseDir::Documents : eng::BaseDir::Caches; }
    // resourcesUrl with every "prod" replaced by the language code when it is not "ja".
    std::string localisedResourcesUrl() const;
};

// Services the models use; http and unzipper may be null where nothing is downloaded.
struct ModelServices {
    ModelServices(eng::Files& f, const eng::Clock& c) : files(f), clock(c) {}

    eng::Files& files;
    const eng::Clock& clock;
    eng::Http* http = nullptr;
    eng::Unzipper* unzipper = nullptr;
    std::function<void(std::string_view)> log;      // debug output
    std::function<void(std::string_view)> warning;  // faults met and mended (damaged files...); log when unset
    std::function<void(const std::string& name, const eng::Json& params)> logEvent;  // analytics

    void print(std::string_view line) const {
        if (log) log(line);
    }
    void warn(std::string_view line) const {
        if (warning) warning(line);
        else print(line);
    }
};

} // namespace game
