// The headless host: the platform on a virtual clock with the null renderer, for the automation
// driver. Time moves only when told; before each frame the platform waits for the network and
// archive work under way, so an answer lands on the same frame however busy the machine is, while
// a server's deliberate delay still passes in virtual time. Texts are measured with the real
// font, so layout matches the window. A screenshot draws the current display list and the native
// panels with the software renderer (made at the first one) and saves a PNG.
#pragma once
#include "engine/core/clock.h"
#include "engine/host/host_options.h"
#include "engine/host/native_panels.h"
#include "engine/host/platform.h"
#include "engine/render/null_renderer.h"
#include "engine/render/sdl_asset_info.h"
#include "engine/render/sdl_fonts.h"

#include <filesystem>
#include <memory>
#include <string>

namespace eng {

class SdlSoftwareTarget;
class SdlRenderer;

class HeadlessHost {
public:
    explicit HeadlessHost(HostOptions options);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    VirtualClock& clock() { return clock_; }
    Platform& platform() { return *platform_; }
    Engine& engine() { return platform_->engine(); }
    Native& native() { return platform_->native(); }
    NativePanels& panels() { return panels_; }

    // One frame (the next one due).
    void frame();
    // Every frame due in the next ms.
    void advance(double ms);
    // The app goes to the background for ms and comes back: no frames run, the wall clock moves
    // on, the game clock stands still.
    void background(double ms);
    // The current frame as a PNG of 640 x 1136; false (and why) when it cannot be written.
    bool screenshot(const std::filesystem::path& file, std::string* error = nullptr);
    // Draws the current frame with the software renderer, as a screenshot does, and keeps it.
    void renderSoftware();

private:
    VirtualClock clock_;
    SdlFonts fonts_;
    SdlAssetInfo assets_;
    std::unique_ptr<Platform> platform_;
    NativePanels panels_;
    NullRenderer null_;
    std::unique_ptr<SdlSoftwareTarget> target_;
    std::unique_ptr<SdlRenderer> renderer_;
};

} // namespace eng
