// Input: the host queues touches, keys and system events at any time; the frame's input step
// dispatches them in order. Touches go front to back through the listening objects under the
// point (see hit_test.h), stopping at the first listener that returns true. A touch that ends
// within kTapSlop units of where it began and less than kTapMaxDuration after it began also
// makes a tap, dispatched after the touch's "ended" the same way but to tap listeners.
// Touch focus sends a touch's later phases to one object only, until that touch ends.
// Touch watchers see each phase before the objects do; a watcher may take a touch away from
// the objects it has reached so far (they get "cancelled"): scroll views do that with drags.
// Mouse events go front to back to the objects under the mouse that listen for them, like taps.
// Key and system events go to runtime listeners; an unanswered "back" key asks the app to exit.
#pragma once
#include "engine/core/callback_list.h"
#include "engine/core/clock.h"
#include "engine/input/events.h"
#include "engine/input/hit_test.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Registry;
class ErrorRoute;

class Input {
public:
    static constexpr double kTapSlop = 10;
    static constexpr Micros kTapMaxDuration = 500 * kMicrosPerMilli;

    using KeyListener = std::function<bool(const KeyEvent&)>;  // true: handled, do not exit
    using TouchWatcher = std::function<void(const TouchEvent&)>;
    using SystemListener = std::function<void(const SystemEvent&)>;

    Input(Registry& reg, ErrorRoute& errors) : reg_(reg), errors_(errors) {}

    // Host side: queued until the next input step.
    void pushTouch(TouchPhase phase, int id, double x, double y);
    void pushKey(std::string keyName, std::string phase);
    void pushMouse(double x, double y, bool primary, bool secondary, bool middle);
    void pushSystem(std::string type);

    // The frame's input step.
    void dispatch(Micros now);

    // Focus on obj for the touch being dispatched (from a touch listener), or for every touch
    // when called outside one. An empty or dead Ref clears it.
    void setFocus(Ref<DisplayObject> obj);
    Ref<DisplayObject> focus() const { return focus_; }

    // Watchers see every touch phase before it is dispatched and cannot stop it (a scroll view
    // watches for a drag on its content to take it away).
    CallbackList<TouchWatcher>::Id addTouchWatcher(TouchWatcher fn) { return watchers_.add(std::move(fn)); }
    bool removeTouchWatcher(CallbackList<TouchWatcher>::Id id) { return watchers_.remove(id); }
    // The live objects whose touch listeners an active touch has reached so far.
    std::vector<Ref<DisplayObject>> touchReceivers(int touchId) const;
    // Takes an active touch away from the objects it has reached: each of them but taker gets a
    // "cancelled" phase at once, the touch's later phases go to taker only, and it makes no tap.
    // False when there is no such touch or taker is dead.
    bool takeTouch(int touchId, Ref<DisplayObject> taker);

    CallbackList<KeyListener>::Id addKeyListener(KeyListener fn) { return keys_.add(std::move(fn)); }
    bool removeKeyListener(CallbackList<KeyListener>::Id id) { return keys_.remove(id); }
    CallbackList<SystemListener>::Id addSystemListener(SystemListener fn) { return system_.add(std::move(fn)); }
    bool removeSystemListener(CallbackList<SystemListener>::Id id) { return system_.remove(id); }

    // Set when a "back" key "down" was answered by no listener; the host quits.
    bool exitRequested() const { return exitRequested_; }
    std::size_t queued() const { return queue_.size(); }

private:
    enum class Kind { Touch, Key, System, Mouse };
    struct Queued {
        Kind kind;
        TouchPhase phase;
        int id;  // the touch, or the mouse buttons down (bits 1, 2, 4: primary, secondary, middle)
        double x, y;
        std::string a, b;  // key name and phase, or system type
    };
    struct Active {
        double xStart, yStart;
        Micros start;
        double x = 0, y = 0;  // the latest position
        std::vector<Ref<DisplayObject>> receivers;
        bool taken = false;
    };

    void dispatchTouch(const Queued& q, Micros now);
    void deliverTouch(TouchEvent e);
    void noteReceiver(int touchId, const Ref<DisplayObject>& obj);
    void deliverTap(double x, double y, Micros now);
    void dispatchMouse(const Queued& q, Micros now);
    void dispatchKey(const Queued& q);
    void dispatchSystem(const Queued& q);

    Registry& reg_;
    ErrorRoute& errors_;
    std::vector<Queued> queue_;
    std::vector<Queued> running_;  // the batch being dispatched (events queued meanwhile wait)
    std::vector<Ref<DisplayObject>> hits_;
    std::unordered_map<int, Active> active_;
    Ref<DisplayObject> focus_;
    int focusTouch_ = -1;        // -1: every touch
    int dispatchingTouch_ = -1;  // the touch whose listeners run now, or -1
    bool exitRequested_ = false;
    CallbackList<KeyListener> keys_;
    CallbackList<SystemListener> system_;
    CallbackList<TouchWatcher> watchers_;
};

} // namespace eng
