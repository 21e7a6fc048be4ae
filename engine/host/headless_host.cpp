/*
 * Drives the platform on a virtual clock and draws only when asked. frame() and advance() take the
 * next due time from nextFrameTime and hand the engine the difference in milliseconds.
 * renderSoftware() brings the panels up to date, then draws the engine's tree into a target that
 * it builds on first use and keeps.
 */
#include "engine/host/headless_host.h"

#include "engine/render/letterbox.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sdl_software_target.h"

#include <chrono>
#include <cmath>

namespace eng {

static std::unique_ptr<Platform> makePlatform(Clock& clock, HostOptions& o, AssetInfo* assets) {
    PlatformOptions po;
    po.roots = o.roots;
    po.assets = assets;
    po.print = std::move(o.print);
    return std::make_unique<Platform>(clock, std::move(po));
}

HeadlessHost::HeadlessHost(HostOptions options)
    : fonts_(options.fontOrDefault()), assets_(fonts_), platform_(makePlatform(clock_, options, &assets_)),
      panels_(platform_->native(), &assets_) {
    engine().setRenderer(&null_);
}

// Defined here, where SdlSoftwareTarget and SdlRenderer are complete types, as deleting them
// through unique_ptr needs.
HeadlessHost::~HeadlessHost() = default;

// Start of the next frame to run: after the last one, and not before now (the clock may have
// moved on without frames, as in the background).
static Micros nextFrameTime(const Engine& e, Micros now) {
    // The division rounds down, so this frame may start before now; the loop below steps up to the
    // first that does not.
    std::int64_t n = std::max(e.frame() + 1, now * kFramesPerSecond / kMicrosPerSecond);
    while (frameStart(n) < now) ++n;
    return frameStart(n);
}

static double millis(Micros d) { return static_cast<double>(d) / kMicrosPerMilli; }

void HeadlessHost::frame() {
    engine().advance(millis(nextFrameTime(engine(), clock_.now()) - clock_.now()));
}

void HeadlessHost::advance(double ms) {
    const Micros target = clock_.now() + static_cast<Micros>(std::llround(std::max(0.0, ms) * kMicrosPerMilli));
    while (clock_.now() < target) {
        // The last step may end between frames: from frame 0 at time 0, 40 ms goes to about 16.7,
        // 33.3, then 40.
        Micros next = std::min(target, nextFrameTime(engine(), clock_.now()));
        engine().advance(millis(next - clock_.now()));
    }
}

void HeadlessHost::background(double ms) {
    engine().input().pushSystem("applicationSuspend");
    frame();
    // Moves the clock without the engine, so frames falling due meanwhile are skipped rather than
    // caught up.
    clock_.advanceBy(static_cast<Micros>(std::llround(std::max(0.0, ms) * kMicrosPerMilli)));
    engine().input().pushSystem("applicationResume");
    frame();
}

void HeadlessHost::renderSoftware() {
    if (!target_) {
        target_ = std::make_unique<SdlSoftwareTarget>(static_cast<int>(kContentWidth), static_cast<int>(kContentHeight));
        renderer_ = std::make_unique<SdlRenderer>(target_->renderer(), fonts_);
        renderer_->setPresent(false);
        renderer_->addOverlay(&panels_.root());
    }
    panels_.update();
    renderer_->render(engine().registry().root());
}

bool HeadlessHost::screenshot(const std::filesystem::path& file, std::string* error) {
    renderSoftware();
    return target_->savePng(file, error);
}

} // namespace eng
