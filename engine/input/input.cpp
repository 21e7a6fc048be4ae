/*
 * Turns queued host events into listener calls, one batch per dispatch, in the order they were
 * pushed. A touch passes the watchers first, then the focused object or the hit-tested listeners,
 * and may finish as a tap; its state stays in active_ from Began until Ended or Cancelled.
 * Watchers and listeners can call setFocus and takeTouch along the way, so that state is looked up
 * again after they run. Listener calls go through the ErrorRoute.
 */
#include "engine/input/input.h"

#include "engine/core/error_route.h"
#include "engine/core/registry.h"
#include "engine/display/group.h"

#include <cmath>

namespace eng {

const char* touchPhaseName(TouchPhase p) {
    switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
    }
    return "unknown";
}

void Input::pushTouch(TouchPhase phase, int id, double x, double y) {
    queue_.push_back({Kind::Touch, phase, id, x, y, {}, {}});
}

void Input::pushKey(std::string keyName, std::string phase) {
    queue_.push_back({Kind::Key, TouchPhase::Began, 0, 0, 0, std::move(keyName), std::move(phase)});
}

void Input::pushMouse(double x, double y, bool primary, bool secondary, bool middle) {
    // The buttons travel in Queued's id field: primary and middle down give 1 | 4 = 5, which
    // dispatchMouse takes apart with the same masks.
    const int buttons = (primary ? 1 : 0) | (secondary ? 2 : 0) | (middle ? 4 : 0);
    queue_.push_back({Kind::Mouse, TouchPhase::Began, buttons, x, y, {}, {}});
}

void Input::pushSystem(std::string type) {
    queue_.push_back({Kind::System, TouchPhase::Began, 0, 0, 0, std::move(type), {}});
}

void Input::dispatch(Micros now) {
    if (queue_.empty()) return;
    // Swapping empties queue_ before any listener runs, so an event pushed by a listener waits for
    // the next dispatch instead of growing the vector being iterated.
    running_.swap(queue_);
    for (const Queued& q : running_) {
        switch (q.kind) {
        case Kind::Touch: dispatchTouch(q, now); break;
        case Kind::Key: dispatchKey(q); break;
        case Kind::System: dispatchSystem(q); break;
        case Kind::Mouse: dispatchMouse(q, now); break;
        }
    }
    running_.clear();
}

void Input::setFocus(Ref<DisplayObject> obj) {
    focus_ = obj.get() ? obj : Ref<DisplayObject>();
    // Outside a touch's dispatch dispatchingTouch_ is -1, which makes the focus hold for every
    // touch. That includes calls from tap listeners, because dispatchTouch resets it before
    // delivering the tap.
    focusTouch_ = focus_.get() ? dispatchingTouch_ : -1;
}

void Input::dispatchTouch(const Queued& q, Micros now) {
    // A second Began with the same id replaces the old entry, so its start, receivers and taken
    // flag begin afresh.
    if (q.phase == TouchPhase::Began) active_[q.id] = Active{q.x, q.y, now, q.x, q.y, {}, false};
    auto it = active_.find(q.id);
    if (it == active_.end()) return;  // a later phase of a touch we never saw begin
    it->second.x = q.x;
    it->second.y = q.y;
    Active started = it->second;
    bool over = q.phase == TouchPhase::Ended || q.phase == TouchPhase::Cancelled;

    TouchEvent e;
    e.phase = q.phase;
    e.id = q.id;
    e.x = q.x;
    e.y = q.y;
    e.xStart = started.xStart;
    e.yStart = started.yStart;
    e.time = now;
    dispatchingTouch_ = q.id;
    watchers_.run([&](TouchWatcher& fn) {
        errors_.run("touch watcher", [&] { fn(e); });
        return false;
    });
    deliverTouch(e);
    dispatchingTouch_ = -1;

    bool taken = false;
    // Looked up again because a watcher or listener may have called takeTouch, which sets taken on
    // the entry and so suppresses the tap.
    if (auto a = active_.find(q.id); a != active_.end()) {
        taken = a->second.taken;
        if (over) active_.erase(a);
    }
    if (over && focusTouch_ == q.id) {  // focus given during this touch lasts as long as it
        focus_.reset();
        focusTouch_ = -1;
    }
    // The distance limit is inclusive and the time limit exclusive: a move from (0, 0) to (6, 8)
    // is exactly 10 units and still taps, while exactly 500 ms does not. Times are dispatch times,
    // so a touch that begins and ends in one batch lasts 0.
    if (q.phase == TouchPhase::Ended && !taken &&
        std::hypot(q.x - started.xStart, q.y - started.yStart) <= kTapSlop && now - started.start < kTapMaxDuration)
        deliverTap(q.x, q.y, now);
}

std::vector<Ref<DisplayObject>> Input::touchReceivers(int touchId) const {
    std::vector<Ref<DisplayObject>> out;
    if (auto a = active_.find(touchId); a != active_.end())
        for (const auto& r : a->second.receivers)
            if (r.get()) out.push_back(r);
    return out;
}

bool Input::takeTouch(int touchId, Ref<DisplayObject> taker) {
    auto a = active_.find(touchId);
    if (a == active_.end() || !taker.get()) return false;
    a->second.taken = true;
    std::vector<Ref<DisplayObject>> others;
    for (const auto& r : a->second.receivers)
        if (r.get() && !(r == taker)) others.push_back(r);
    // Replaced before any "cancelled" call runs, hence the separate list in others; a listener
    // that asks touchReceivers meanwhile sees only taker.
    a->second.receivers = {taker};
    TouchEvent e;
    e.phase = TouchPhase::Cancelled;
    e.id = touchId;
    e.x = a->second.x;
    e.y = a->second.y;
    e.xStart = a->second.xStart;
    e.yStart = a->second.yStart;
    for (const auto& r : others) {
        DisplayObject* o = r.get();
        // A listener called earlier in this loop may have removed the object.
        if (!o) continue;
        e.target = r;
        errors_.run("touch", [&] { o->callTouch(e); });
    }
    // Set after the "cancelled" calls, so it overrides any focus those listeners chose. Tying it
    // to touchId lets dispatchTouch clear it when the touch ends.
    focus_ = taker;
    focusTouch_ = touchId;
    return true;
}

void Input::noteReceiver(int touchId, const Ref<DisplayObject>& obj) {
    auto a = active_.find(touchId);
    if (a == active_.end()) return;
    for (const auto& r : a->second.receivers)
        if (r == obj) return;
    a->second.receivers.push_back(obj);
}

void Input::deliverTouch(TouchEvent e) {
    // A focused object that has died gives up the focus, and the touch falls back to hit testing.
    if (!focus_.get()) focus_.reset();
    if (focus_.get() && (focusTouch_ == -1 || focusTouch_ == e.id)) {
        e.target = focus_;
        DisplayObject* o = focus_.get();
        noteReceiver(e.id, focus_);
        errors_.run("touch", [&] { o->callTouch(e); });
        return;
    }
    collectHits(reg_.root(), {e.x, e.y}, HitKind::Touch, hits_);
    for (const auto& ref : hits_) {
        DisplayObject* o = ref.get();
        if (!o) continue;  // removed by an earlier listener
        e.target = ref;
        // Noted before the call, so that if this listener hands the touch to another object with
        // takeTouch, its own object is among those cancelled.
        noteReceiver(e.id, ref);
        bool stop = false;
        errors_.run("touch", [&] { stop = o->callTouch(e); });
        if (stop) break;
    }
}

// Front to back over the listening objects under p, until a listener returns true.
template <class E, class Call>
static void deliverToHits(const Group& root, ErrorRoute& errors, std::vector<Ref<DisplayObject>>& hits, HitKind kind,
                          E& e, const char* what, Call call) {
    collectHits(root, {e.x, e.y}, kind, hits);
    for (const auto& ref : hits) {
        DisplayObject* o = ref.get();
        if (!o) continue;  // removed by an earlier listener
        e.target = ref;
        bool stop = false;
        errors.run(what, [&] { stop = call(*o, e); });
        if (stop) break;
    }
}

void Input::deliverTap(double x, double y, Micros now) {
    TapEvent e;
    e.x = x;
    e.y = y;
    e.time = now;
    deliverToHits(reg_.root(), errors_, hits_, HitKind::Tap, e, "tap",
                  [](DisplayObject& o, const TapEvent& t) { return o.callTap(t); });
}

void Input::dispatchMouse(const Queued& q, Micros now) {
    MouseEvent e;
    e.x = q.x;
    e.y = q.y;
    e.isPrimaryButtonDown = (q.id & 1) != 0;
    e.isSecondaryButtonDown = (q.id & 2) != 0;
    e.isMiddleButtonDown = (q.id & 4) != 0;
    e.time = now;
    deliverToHits(reg_.root(), errors_, hits_, HitKind::Mouse, e, "mouse",
                  [](DisplayObject& o, const MouseEvent& m) { return o.callMouse(m); });
}

void Input::dispatchKey(const Queued& q) {
    KeyEvent e{q.a, q.b};
    bool handled = keys_.run([&](KeyListener& fn) {
        bool r = false;
        errors_.run("key", [&] { r = fn(e); });
        return r;
    });
    // Only the "down" phase counts, so the release of the key does not ask for an exit. Nothing in
    // this class clears the flag again.
    if (!handled && e.keyName == "back" && e.phase == "down") exitRequested_ = true;
}

void Input::dispatchSystem(const Queued& q) {
    SystemEvent e{q.a};
    system_.run([&](SystemListener& fn) {
        errors_.run("system", [&] { fn(e); });
        return false;
    });
}

} // namespace eng
