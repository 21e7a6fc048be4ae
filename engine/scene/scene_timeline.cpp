/*
 * Holds timed entries and runs them by their end offset. Both tick and finish take due entries out
 * one by one through popDue; tick then moves the animations still under way.
 */
#include "engine/scene/scene_timeline.h"

#include <algorithm>
#include <limits>

namespace eng {

void SceneTimeline::start(Micros now, std::int64_t frame) {
    entries_.clear();
    start_ = now;
    startFrame_ = frame;
}

void SceneTimeline::animate(Micros from, Micros to, Animate fn) {
    entries_.push_back({from, std::max(from, to), std::move(fn), {}});
}

void SceneTimeline::cue(Micros at, Cue fn) { entries_.push_back({at, at, {}, std::move(fn)}); }

bool SceneTimeline::popDue(Micros offset, Entry& out) {
    auto best = entries_.end();
    // The strict comparison keeps the entry added first when two end together.
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->to <= offset && (best == entries_.end() || it->to < best->to)) best = it;
    if (best == entries_.end()) return false;
    // Moved out before it is called, since the callback may change entries_.
    out = std::move(*best);
    entries_.erase(best);
    return true;
}

void SceneTimeline::tick(Micros now, std::int64_t frame) {
    if (entries_.empty() || frame <= startFrame_) return;
    Micros offset = now - start_;
    Entry e;
    // A cue may start a new timeline (through the manager's queue it never does, but be safe).
    while (popDue(offset, e)) {
        if (e.animate) e.animate(1.0);
        else if (e.cue) e.cue();
    }
    // Entries left here end after offset, so the divisor is above zero; from 100 to 300, offset
    // 150 gives 0.25.
    for (Entry& a : entries_)
        if (a.animate && offset >= a.from)
            a.animate(static_cast<double>(offset - a.from) / static_cast<double>(a.to - a.from));
}

void SceneTimeline::finish() {
    Entry e;
    while (popDue(std::numeric_limits<Micros>::max(), e)) {
        if (e.animate) e.animate(1.0);
        else if (e.cue) e.cue();
    }
}

} // namespace eng
