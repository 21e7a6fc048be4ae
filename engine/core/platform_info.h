// What the app may ask about the platform it runs on: the platform id, its name as it reports
// it, its version text and whether this is the desktop simulator. On Linux the platform is
// "linux", named "Linux", with the kernel release as its version; tests and the driver may set
// any field (to play a simulator or another platform). Not memory or display figures.
#pragma once
#include <string>

namespace eng {

// Plain values; the host owns one and may overwrite any of them.
struct PlatformInfo {
    std::string platform = "linux";    // "android", "ios", ... elsewhere
    std::string platformName = "Linux";
    std::string platformVersion;       // e.g. "6.1.0-18-amd64"
    bool isSimulator = false;

    // "simulator" or "device".
    std::string environment() const { return isSimulator ? "simulator" : "device"; }

    // The values of the machine we run on.
    static PlatformInfo detect();
};

} // namespace eng
