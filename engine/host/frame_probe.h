// Load probes for benchmarks, as driver commands of the headless host:
//   probe watch               from here on, note after every frame how many display objects,
//                             tweens and timers are alive, and keep the busiest frame
//   probe peak FILE           write that busiest frame (frame, frames since the watch began,
//                             time, counts) as JSON
//   probe at FRAME N FILE     when the engine reaches frame FRAME, time the N frames from there:
//                             each frame's update and a software render of it; then write the
//                             counts at the window's start and the median times as JSON
//   probe after FRAMES N FILE the same, FRAMES frames after this line runs, so that a window
//                             found after a `probe watch` lands again however long what came
//                             before it took
// A frame's update is the wall time from the end of the previous frame's render to this frame's
// render call, so the probes are only meaningful while frames run back to back (a `wait`).
// Not here: what a benchmark does with the figures (bench/).
#pragma once
#include <cstddef>
#include <cstdint>

namespace eng {

class Driver;
class Engine;
class HeadlessHost;

// What is alive after a frame. load() is the sum, the figure the busiest frame is chosen by.
struct FrameLoad {
    std::size_t objects = 0, tweens = 0, timers = 0;

    std::size_t load() const { return objects + tweens + timers; }
    static FrameLoad of(Engine& engine);
};

void addProbeCommands(Driver& driver, HeadlessHost& host);

} // namespace eng
