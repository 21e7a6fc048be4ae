// The game's executable: reads the command line and runs the game in a window, or under the
// automation driver with --headless --script FILE. The game starts up on the host's platform
// before the first frame.
//   pell_ridge [--resources DIR] [--data-dir DIR] [--server URL] [--window WxH]
//   pell_ridge --headless --script FILE [--data-dir DIR] [--server URL] [--ads reward|fail|nofill|close]
//              [--seed N]
#include "engine/host/driver.h"
#include "engine/host/frame_probe.h"
#include "engine/host/headless_host.h"
#include "engine/host/window_host.h"
#include "game/app.h"
#include "game/plugin/ads/ads_driver.h"
#include "game/shell/driver_commands.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The options as typed, with an empty string for each one not given; the run functions choose the
// defaults.
struct CommandLine {
    bool headless = false;
    std::string script, dataDir, resources, server, ads, window, seed;
};

const char* kUsage =
    "usage: pell_ridge [--resources DIR] [--data-dir DIR] [--server URL] [--window WxH]\n"
    "       pell_ridge --headless --script FILE [--data-dir DIR] [--server URL] [--ads reward|fail|nofill|close]\n"
    "                  [--seed N]\n";

// A seed is a whole number from 0 to 4294967295, digits only.
std::optional<std::uint32_t> parseSeed(const std::string& text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no sign or leading space for an unsigned type and reports 4294967296 as out
    // of range.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The ptr check refuses trailing text: "12a" parses as 12 but stops before the end. Empty text
    // gives no seed, which lets callers pass an absent option straight in.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<CommandLine> parse(int argc, char** argv) {
    CommandLine c;
    // Maps each option that takes a value to the field that receives it, so a new one needs only a
    // field and an entry here. When an option is repeated, the last value wins.
    std::map<std::string, std::string*> valued{{"--script", &c.script},       {"--data-dir", &c.dataDir},
                                               {"--resources", &c.resources}, {"--server", &c.server},
                                               {"--ads", &c.ads},             {"--window", &c.window},
                                               {"--seed", &c.seed}};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") {
            c.headless = true;
        } else if (auto it = valued.find(a); it != valued.end() && i + 1 < argc) {
            *it->second = argv[++i];
        } else {
            // Also reached when a valued option is the last argument, as it has no value to take.
            std::cerr << "pell_ridge: unknown or incomplete option " << a << "\n";
            return std::nullopt;
        }
    }
    // A headless run takes its commands from the script, so it cannot go without one.
    if (c.headless && c.script.empty()) return std::nullopt;
    if (!c.ads.empty() && c.ads != "reward" && c.ads != "fail" && c.ads != "nofill") return std::nullopt;
    // Checked here so that a bad seed stops the program with the usage text; the run functions
    // would simply skip it.
    if (!c.seed.empty() && !parseSeed(c.seed)) return std::nullopt;
    return c;
}

// The generated resources sit beside the executable's folder: <build>/bin/.. /resources.
fs::path defaultResources() {
    std::error_code ec;
    // On Linux this link names the running executable: /build/bin/pell_ridge leads to
    // /build/resources. If it cannot be read, the folder is sought in the working directory.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path("resources") : exe.parent_path().parent_path() / "resources";
}

fs::path defaultWindowData() {
    // A variable that is set but empty counts as unset, which avoids a path relative to the
    // working directory. The order is XDG_DATA_HOME, then HOME, then the temporary folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "pell_ridge";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/pell_ridge";
    return fs::temp_directory_path() / "pell_ridge";
}

// A fresh data folder for one headless run, so that runs repeat.
struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        std::string tmpl = (fs::temp_directory_path() / "pell_ridge_run_XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so it needs the string's own
        // writable buffer. The path stays empty if no folder could be made.
        if (::mkdtemp(tmpl.data())) path = tmpl;
    }
    ~ScratchFolder() {
        // With an error code, a failed deletion is ignored; throwing from a destructor could end
        // the program.
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

eng::HostOptions hostOptions(const CommandLine& c, const fs::path& data) {
    eng::HostOptions o;
    o.roots = eng::FileRoots::under(data, c.resources.empty() ? defaultResources() : fs::path(c.resources));
    return o;
}

int runHeadless(const CommandLine& c) {
    // Declared first so that it is destroyed last, once the app and host that use the folder are
    // gone. It is made even when --data-dir is given, but only the scratch folder is deleted,
    // never the given one.
    ScratchFolder scratch;
    fs::path data = c.dataDir.empty() ? scratch.path : fs::path(c.dataDir);
    eng::HeadlessHost host(hostOptions(c, data));
    // The app keeps a reference to the host's platform, so the host must be declared before it and
    // outlive it.
    game::App app(host.platform(), {}, game::Settings::withServer(c.server));
    // The seed and the ad outcome are set before startUp, so they already hold for whatever the
    // start-up does.
    if (auto seed = parseSeed(c.seed)) app.random.seed(*seed);
    if (eng::AdOutcome outcome{}; eng::parseAdOutcome(c.ads, outcome)) app.sdks.setAdOutcome(outcome);
    app.startUp();
    eng::Driver driver(host, std::cerr);
    // Every command set has to be added before runFile, which runs the script and gives the
    // process its exit status.
    game::addDriverCommands(driver, app);
    game::addAdsDriverCommand(driver, app);
    eng::addProbeCommands(driver, host);
    return driver.runFile(c.script);
}

int runWindow(const CommandLine& c) {
    eng::WindowOptions w;
    // Both numbers must be read and be above zero: "960x640" passes, while "960" and "0x640" do
    // not. This happens before the host is made, so a bad size opens no window.
    if (!c.window.empty() &&
        (std::sscanf(c.window.c_str(), "%dx%d", &w.width, &w.height) != 2 || w.width <= 0 || w.height <= 0)) {
        std::cerr << kUsage;
        return 2;
    }
    // Without --data-dir, a window run uses a lasting folder of the user's, so saved data carries
    // over between runs, unlike a headless one.
    eng::WindowHost host(hostOptions(c, c.dataDir.empty() ? defaultWindowData() : fs::path(c.dataDir)), w);
    game::App app(host.platform(), {}, game::Settings::withServer(c.server));
    if (auto seed = parseSeed(c.seed)) app.random.seed(*seed);
    app.startUp();
    return host.run();
}

}  // namespace

int main(int argc, char** argv) {
    auto c = parse(argc, argv);
    if (!c) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        // The exit status is 2 for an unusable command line, 1 for an exception, and otherwise
        // whatever the run returns.
        return c->headless ? runHeadless(*c) : runWindow(*c);
    } catch (const std::exception& e) {
        std::cerr << "pell_ridge: " << e.what() << "\n";
        return 1;
    }
}
