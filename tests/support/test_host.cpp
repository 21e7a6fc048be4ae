/*
 * Drives a whole app from a test without real time passing for its frames. The constructor lays
 * out a private folder, builds the platform on the virtual clock and the app on the platform; the
 * helpers then queue input and run frames, and a test reads the effect from the display tree.
 * Input is only queued by a push, so each helper that pushes also runs the frame that handles it.
 */
#include "support/test_host.h"

#include "engine/host/display_query.h"
#include "support/fixture_file.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <unistd.h>

namespace test {

namespace fs = std::filesystem;

fs::path buildResources() { return PR_BUILD_RESOURCES; }

// The process id keeps test programs running side by side apart, and the counter keeps hosts
// within one process apart. A folder left by an earlier process with the same id is cleared first.
static fs::path freshFolder() {
    static std::atomic<int> counter{0};
    fs::path p = fs::temp_directory_path() /
                 ("pell_ridge_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

TestHost::TestHost(TestHostOptions options) : folder_(freshFolder()) {
    fs::path resources = options.resources.value_or(folder_ / "resources");
    fs::create_directories(resources);
    eng::PlatformOptions po{eng::FileRoots::under(folder_ / "data", resources)};
    platform_ = std::make_unique<eng::Platform>(clock_, std::move(po));
    app_ = std::make_unique<game::App>(*platform_, options.buildFlags,
                                       game::Settings::withServer(options.serverAddress));
}

// The app holds a reference to the platform, so it goes first; the folder goes last, once both
// users of its files are gone. The error code keeps a failed removal from throwing out of the
// destructor.
TestHost::~TestHost() {
    app_.reset();
    platform_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

void TestHost::frame() {
    engine().advance(1000.0 / eng::kFramesPerSecond);
}

// The target is fixed up front in whole microseconds. The last step is cut to the time left, so a
// frame longer than the remainder is not run in full; zero or negative ms runs no frame.
void TestHost::advance(double ms) {
    const eng::Micros target = clock_.now() + static_cast<eng::Micros>(std::llround(ms * 1000));
    while (clock_.now() < target) {
        const double left = static_cast<double>(target - clock_.now()) / 1000.0;
        engine().advance(std::min(left, 1000.0 / eng::kFramesPerSecond));
    }
}

// The condition is asked before the first frame, so one that already holds costs no time. The
// limit is checked between whole frames, so the clock may pass it by part of a frame.
bool TestHost::advanceUntil(const std::function<bool()>& pred, double maxMs) {
    const eng::Micros limit = clock_.now() + static_cast<eng::Micros>(std::llround(maxMs * 1000));
    while (!pred()) {
        if (clock_.now() >= limit) return false;
        frame();
    }
    return true;
}

void TestHost::tap(double x, double y) {
    engine().input().pushTouch(eng::TouchPhase::Began, 0, x, y);
    engine().input().pushTouch(eng::TouchPhase::Ended, 0, x, y);
    frame();
}

void TestHost::drag(double x1, double y1, double x2, double y2, double ms) {
    auto& in = engine().input();
    in.pushTouch(eng::TouchPhase::Began, 0, x1, y1);
    frame();
    // At least one move is made, however short the drag. With 4 steps from x 0 to 100 the moves go
    // to 25, 50, 75 and 100; the press and the release take a frame each besides.
    const int steps = std::max(1, static_cast<int>(ms * eng::kFramesPerSecond / 1000));
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        in.pushTouch(eng::TouchPhase::Moved, 0, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        frame();
    }
    in.pushTouch(eng::TouchPhase::Ended, 0, x2, y2);
    frame();
}

void TestHost::key(const std::string& name, const std::string& phase) {
    engine().input().pushKey(name, phase);
    frame();
}

void TestHost::background(double ms) {
    engine().input().pushSystem("applicationSuspend");
    frame();
    // The clock is moved directly, not through the engine, so the time away passes without frames.
    clock_.advanceBy(static_cast<eng::Micros>(std::llround(ms * 1000)));
    engine().input().pushSystem("applicationResume");
    frame();
}

void TestHost::writeResource(const std::string& relative, const std::string& bytes) {
    writeFixture(resourceDir() / relative, bytes);
}

bool TestHost::seesPicture(std::string_view suffix) {
    auto all = eng::visibleObjects(*engine().root());
    return eng::topmostPicture(all, suffix) != nullptr;
}

bool TestHost::seesText(std::string_view part) {
    auto all = eng::visibleObjects(*engine().root());
    return eng::topmostText(all, part) != nullptr;
}

bool TestHost::tapPicture(std::string_view suffix) {
    auto all = eng::visibleObjects(*engine().root());
    const eng::VisibleObject* v = eng::topmostPicture(all, suffix);
    if (!v) return false;
    eng::Point c = v->centre();
    tap(c.x, c.y);
    return true;
}

} // namespace test
