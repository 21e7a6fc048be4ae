/*
 * Measures frames by wrapping the engine's renderer. The first probe command to run installs the
 * wrapper, which all the commands share; from then on each render call passes through it to the
 * renderer it replaced, then updates the busiest frame and feeds the timing window if one is
 * armed. The commands only set that state or read it, so frames have to run between a watch and
 * its peak, and a window writes its file by itself from inside the render call that completes it.
 */
#include "engine/host/frame_probe.h"

#include "engine/core/engine.h"
#include "engine/host/driver.h"
#include "engine/host/headless_host.h"
#include "engine/io/json.h"
#include "engine/render/renderer.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

FrameLoad FrameLoad::of(Engine& engine) {
    return {engine.registry().liveCount(), engine.tweens().count(), engine.timers().count()};
}

namespace {

using WallClock = std::chrono::steady_clock;

double microsBetween(WallClock::time_point a, WallClock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// Takes a copy, since sorting reorders it. An even count averages the middle two: 4, 1, 3, 2 gives
// 2.5. An empty list gives 0.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

Json loadJson(const FrameLoad& l) {
    Json j = Json::object();
    j["objects"] = l.objects;
    j["tweens"] = l.tweens;
    j["timers"] = l.timers;
    return j;
}

bool writeJson(const std::string& file, const Json& j) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << json::encodeIndented(j) << "\n";
    return static_cast<bool>(out);
}

// Stands in for the engine's renderer while probing: it passes each frame on to the renderer
// it replaced, and notes the frame's load and times around it.
class ProbeRenderer final : public Renderer {
public:
    // The current renderer is saved before this one takes its place; it may be null, and render()
    // checks for that. The destructor puts it back, so the host must still be alive then.
    explicit ProbeRenderer(HeadlessHost& host) : host_(host), inner_(host.engine().renderer()) {
        host_.engine().setRenderer(this);
    }
    ~ProbeRenderer() override { host_.engine().setRenderer(inner_); }
    ProbeRenderer(const ProbeRenderer&) = delete;
    ProbeRenderer& operator=(const ProbeRenderer&) = delete;

    void render(const Group& root) override {
        const auto start = WallClock::now();
        if (inner_) inner_->render(root);
        const FrameLoad load = FrameLoad::of(host_.engine());
        // Strictly greater, so among equally busy frames the earliest is kept.
        if (watching_ && (!peak_ || load.load() > peak_->load.load()))
            peak_ = Peak{host_.engine().frame(), host_.engine().now(), load};
        if (window_) timeWindowFrame(start, load);
        // Taken last, after any software render made for the window, so that the extra work is not
        // counted in the next frame's update time.
        lastEnd_ = WallClock::now();
    }

    void watch() {
        watching_ = true;
        watchedFrom_ = host_.engine().frame();
    }
    std::optional<Json> peak() const {
        if (!peak_) return std::nullopt;
        Json j = loadJson(peak_->load);
        j["frame"] = peak_->frame;
        // Relative to the watch, so the figure can serve as the FRAMES argument of a later `probe
        // after`.
        j["sinceWatch"] = peak_->frame - watchedFrom_;
        j["timeMs"] = static_cast<double>(peak_->time) / 1000.0;
        return j;
    }

    // There is one window at a time: arming another drops an unfinished one along with its
    // samples.
    void arm(std::int64_t frame, int count, std::string file) {
        window_ = Window{frame, count, std::move(file)};
    }

private:
    struct Peak {
        std::int64_t frame;
        Micros time;
        FrameLoad load;
    };
    struct Window {
        std::int64_t from;
        int count;
        std::string file;
        FrameLoad start{};
        std::vector<double> update{}, render{};
    };

    void timeWindowFrame(WallClock::time_point start, const FrameLoad& load) {
        Window& w = *window_;
        const std::int64_t frame = host_.engine().frame();
        // The first frame after installation has no earlier render end to measure from, so it
        // cannot be a sample; the window then starts one frame later. A start frame already past
        // begins with the next frame that can be timed.
        if (frame < w.from || !lastEnd_) return;
        if (w.update.empty()) w.start = load;
        w.update.push_back(microsBetween(*lastEnd_, start));
        const auto before = WallClock::now();
        host_.renderSoftware();
        w.render.push_back(microsBetween(before, WallClock::now()));
        if (static_cast<int>(w.update.size()) < w.count) return;
        Json j = loadJson(w.start);
        j["fromFrame"] = w.from;
        j["frames"] = w.count;
        j["updateMicros"] = median(w.update);
        j["renderMicros"] = median(w.render);
        writeJson(w.file, j);
        // Ends the window and destroys what w refers to, so w must not be used after this.
        window_.reset();
    }

    HeadlessHost& host_;
    Renderer* inner_;
    bool watching_ = false;
    std::int64_t watchedFrom_ = 0;
    std::optional<Peak> peak_;
    std::optional<Window> window_;
    std::optional<WallClock::time_point> lastEnd_;
};

}  // namespace

void addProbeCommands(Driver& driver, HeadlessHost& host) {
    // std::function copies its callable, so the commands hold the single probe through a shared
    // pointer to a slot. The slot stays empty until a probe line runs; checking a script installs
    // nothing. The wrapper goes when the last command holding it does, so the host must outlive
    // the driver.
    auto probe = std::make_shared<std::unique_ptr<ProbeRenderer>>();
    auto installed = [probe, &host]() -> ProbeRenderer& {
        if (!*probe) *probe = std::make_unique<ProbeRenderer>(host);
        return **probe;
    };
    driver.addCommand("probe watch", [installed](const DriverArgs& a) -> Driver::Action {
        a.expectCount(0, 0);
        return [installed] { installed().watch(); return DriverResult::ok(); };
    });
    driver.addCommand("probe peak", [installed](const DriverArgs& a) -> Driver::Action {
        a.expectCount(1, 1);
        std::string file = a.word(0);
        return [installed, file] {
            auto peak = installed().peak();
            if (!peak) return DriverResult::fail("a frame watched since `probe watch`", "none");
            if (!writeJson(file, *peak)) return DriverResult::fail("the file " + file + " written", "it cannot be written");
            return DriverResult::ok();
        };
    });
    // `probe at` counts its frame from the run's start, `probe after` from its own line.
    auto window = [installed, &host](bool fromHere) {
        return [installed, &host, fromHere](const DriverArgs& a) -> Driver::Action {
            a.expectCount(3, 3);
            auto frame = static_cast<std::int64_t>(a.nonNegative(0));
            int count = a.positiveInteger(1);
            std::string file = a.word(2);
            return [installed, &host, fromHere, frame, count, file] {
                // The current frame is read when the line runs, not when it is checked: at frame
                // 120, `probe after 30` starts its window at frame 150, while `probe at 30` asks
                // for frame 30 itself.
                installed().arm(fromHere ? host.engine().frame() + frame : frame, count, file);
                return DriverResult::ok();
            };
        };
    };
    driver.addCommand("probe at", window(false));
    driver.addCommand("probe after", window(true));
}

} // namespace eng
