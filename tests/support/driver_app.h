// A headless host with a fresh app and a driver over it, rooted in a folder of the test's own
// (data in <dir>/data, resources in <dir>/res), for tests of the game's driver commands.
#pragma once
#include "engine/host/driver.h"
#include "engine/host/headless_host.h"
#include "game/app.h"

#include <filesystem>
#include <sstream>

namespace test {

inline eng::HostOptions hostUnder(const std::filesystem::path& dir) {
    eng::HostOptions o;
    o.roots = eng::FileRoots::under(dir / "data", dir / "res");
    return o;
}

struct DriverApp {
    explicit DriverApp(const std::filesystem::path& dir) : host(hostUnder(dir)), app(host.platform()), driver(host, log) {}

    eng::HeadlessHost host;
    game::App app;
    std::ostringstream log;
    eng::Driver driver;
};

} // namespace test
