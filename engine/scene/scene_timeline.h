// SceneTimeline: the timed part of one scene change or overlay — animations of a view over a
// span and cues (event dispatches) at given offsets. It runs on the manager's frame listener,
// not on the tween engine, so pausing or cancelling the game's tweens never stalls a change.
// Nothing runs in the frame that started the timeline: a cue at offset 0 runs on the next one.
#pragma once
#include "engine/core/clock.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class SceneTimeline {
public:
    using Animate = std::function<void(double progress)>;  // progress 0..1
    using Cue = std::function<void()>;

    // Clears what was left and starts counting at now, in the given frame.
    void start(Micros now, std::int64_t frame);
    // Offsets in microseconds from the start. Entries ending at the same time run in the order added.
    void animate(Micros from, Micros to, Animate fn);
    void cue(Micros at, Cue fn);

    bool active() const { return !entries_.empty(); }
    // Applies animations and runs due cues (only in a later frame than the start).
    void tick(Micros now, std::int64_t frame);
    // Runs everything left at once: animations at their end, cues in order.
    void finish();

private:
    struct Entry {
        Micros from, to;
        Animate animate;  // empty for a cue
        Cue cue;
    };
    // Takes the first entry due at now (in end order) out of the list, or returns false.
    bool popDue(Micros offset, Entry& out);

    std::vector<Entry> entries_;
    Micros start_ = 0;
    std::int64_t startFrame_ = 0;
};

} // namespace eng
