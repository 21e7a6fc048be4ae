// The driver's load probes: the busiest frame watched, a timed window of frames, and the
// engine's renderer given back when the probes go.
#include "engine/host/frame_probe.h"

#include "engine/anim/timers.h"
#include "engine/anim/tweens.h"
#include "engine/host/driver.h"
#include "engine/host/host_fixture.h"
#include "engine/io/json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace eng;

namespace {

struct ProbeScene : host_test::Headless {
    std::ostringstream log;
    std::unique_ptr<Driver> driver = std::make_unique<Driver>(*host, log);

    ProbeScene() { addProbeCommands(*driver, *host); }
    std::string file(const std::string& name) const { return (dir.path() / name).string(); }
    Json read(const std::string& name) const {
        std::ifstream in(file(name));
        std::stringstream s;
        s << in.rdbuf();
        return json::decode(s.str());
    }
    // Between 200 and 300 ms twenty rectangles, ten tweens and five timers are alive; then
    // they go again.
    void busyBurst() {
        engine().timers().after(200, [this](const TimerEvent&) {
            auto group = display().newGroup();
            for (int i = 0; i < 20; ++i) {
                auto r = display().newRect(group, i * 10, 100, 8, 8);
                if (i < 10) engine().tweens().to(r, {.x = 600, .time = 5000});
            }
            for (int k = 0; k < 5; ++k) engine().timers().after(5000, [](const TimerEvent&) {});
            engine().timers().after(100, [this, group](const TimerEvent&) {
                if (auto g = group.get()) engine().registry().remove(g);
                engine().timers().cancelAll();
            });
        });
    }
};

}  // namespace

TEST(FrameProbe, PeakIsTheBusiestFrameWatched) {
    ProbeScene s;
    s.busyBurst();
    const auto before = FrameLoad::of(s.engine());
    ASSERT_EQ(s.driver->run("probe watch\nwait 600\nprobe peak " + s.file("peak.json") + "\n"), 0) << s.log.str();
    Json peak = s.read("peak.json");
    EXPECT_EQ(peak["objects"].get<std::size_t>(), before.objects + 21);  // the group and its twenty
    EXPECT_EQ(peak["tweens"].get<std::size_t>(), 10u);
    EXPECT_GE(peak["timers"].get<std::size_t>(), 5u);
    EXPECT_GE(peak["timeMs"].get<double>(), 200);
    EXPECT_LT(peak["timeMs"].get<double>(), 300);
}

TEST(FrameProbe, TimedWindowStartsAtItsFrameAndWritesMedians) {
    ProbeScene s;
    s.busyBurst();
    // Frame 15 is at 250 ms, inside the burst.
    ASSERT_EQ(s.driver->run("probe at 15 6 " + s.file("window.json") + "\nwait 400\n"), 0) << s.log.str();
    Json w = s.read("window.json");
    EXPECT_EQ(w["fromFrame"].get<int>(), 15);
    EXPECT_EQ(w["frames"].get<int>(), 6);
    EXPECT_EQ(w["tweens"].get<std::size_t>(), 10u);
    EXPECT_GT(w["updateMicros"].get<double>(), 0);
    EXPECT_GT(w["renderMicros"].get<double>(), 0);
}

// A window found after a watch lands again when it is asked for as many frames after a line,
// whenever that line runs.
TEST(FrameProbe, PeaksCountFromTheWatchAndAWindowCanStartFramesAfterItsLine) {
    ProbeScene s;
    s.busyBurst();
    ASSERT_EQ(s.driver->run("wait 100\nprobe watch\nwait 600\nprobe peak " + s.file("peak.json") + "\n"), 0) << s.log.str();
    Json peak = s.read("peak.json");

    ProbeScene again;
    again.busyBurst();
    ASSERT_EQ(again.driver->run("wait 100\nprobe after " + std::to_string(peak["sinceWatch"].get<long>()) + " 6 " +
                                again.file("window.json") + "\nwait 400\n"),
              0)
        << again.log.str();
    Json w = again.read("window.json");
    EXPECT_EQ(w["fromFrame"].get<long>(), peak["frame"].get<long>());
    EXPECT_EQ(w["tweens"].get<std::size_t>(), 10u);
}

TEST(FrameProbe, ErrorsAndTheRendererGivenBack) {
    ProbeScene s;
    Renderer* engines = s.engine().renderer();
    EXPECT_EQ(s.driver->run("probe peak " + s.file("none.json") + "\n"), 1);  // nothing watched
    EXPECT_EQ(s.driver->run("probe at 5\n"), 2);
    EXPECT_EQ(s.driver->run("probe watch now\n"), 2);
    EXPECT_EQ(s.driver->run("probe at 1000 5 " + s.file("late.json") + "\nwait 100\n"), 0);
    EXPECT_FALSE(std::filesystem::exists(s.file("late.json")));  // the window never came
    EXPECT_NE(s.engine().renderer(), engines);
    s.driver.reset();
    EXPECT_EQ(s.engine().renderer(), engines);
}
