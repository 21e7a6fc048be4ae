// TestHost: a fresh app on a virtual clock for one test, with its own temporary base
// directories, the null renderer, and helpers to advance time and touch the screen.
// Network and archive work runs on real worker threads; before each frame the platform waits for
// it as in the headless host, so it lands on a frame that does not depend on how busy the machine is.
#pragma once
#include "engine/core/clock.h"
#include "engine/host/platform.h"
#include "game/app.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace test {

struct TestHostOptions {
    std::string serverAddress;                        // "" : no server paths
    std::optional<std::filesystem::path> resources;   // default: an empty folder of the test's own
    game::BuildFlags buildFlags{};
};

// The generated resources of the build folder, for tests that need real art.
std::filesystem::path buildResources();

class TestHost {
public:
    explicit TestHost(TestHostOptions options = {});
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    eng::VirtualClock& clock() { return clock_; }
    eng::Platform& platform() { return *platform_; }
    eng::Engine& engine() { return platform_->engine(); }
    eng::Files& files() { return platform_->files(); }
    game::App& app() { return *app_; }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path resourceDir() { return files().root(eng::BaseDir::Resource); }

    // Runs every frame due in the next ms of virtual time.
    void advance(double ms);
    // Runs frames until pred holds or maxMs of virtual time have passed; true when it held.
    bool advanceUntil(const std::function<bool()>& pred, double maxMs);

    // A touch that begins and ends at one point (and so also makes a tap); runs one frame.
    void tap(double x, double y);
    // What the player sees, topmost first: a picture whose path ends with suffix, a text that
    // contains part; and a tap at the centre of that picture (false when none is visible).
    bool seesPicture(std::string_view suffix);
    bool seesText(std::string_view part);
    bool tapPicture(std::string_view suffix);
    // A touch moved from one point to the other over ms, one move per frame.
    void drag(double x1, double y1, double x2, double y2, double ms = 300);
    void key(const std::string& name, const std::string& phase = "down");
    // The app goes to the background for ms of wall time (one frame hears the suspend, none
    // runs while away) and comes back; runs the frame that hears the resume.
    void background(double ms);

    // Writes a file into the test's resource folder (parents made as needed).
    void writeResource(const std::string& relative, const std::string& bytes);

private:
    void frame();

    std::filesystem::path folder_;
    eng::VirtualClock clock_;
    std::unique_ptr<eng::Platform> platform_;
    std::unique_ptr<game::App> app_;
};

} // namespace test
