// Tweens: move some of an object's x, y, xScale, yScale, rotation and alpha to given values
// (to), from given values to the current ones (from), or by given amounts (by), over a time
// with an easing, after a delay, for a number of trips. Start values are read when the delay
// ends. Each trip starts again from the start values (continuousLoop comes back by itself).
// A tween whose target is removed ends silently: no onComplete, no onCancel.
// Control by handle, tag, target or all. Handles are generational; stale ones do nothing.
// Each frame updates tweens in the order they were started, so of two that write one
// property the later one wins.
#pragma once
#include "engine/anim/easing.h"
#include "engine/core/clock.h"
#include "engine/core/ref.h"
#include "engine/core/slot_pool.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ErrorRoute;

struct TweenTag {};
using TweenHandle = Handle<TweenTag>;
using TweenCallback = std::function<void(Ref<DisplayObject> target)>;

constexpr double kDefaultTweenTime = 500;  // ms, when a caller gives none

struct TweenParams {
    // Members all have initializers so callers can name just the ones they set.
    std::optional<double> x{}, y{}, xScale{}, yScale{}, rotation{}, alpha{};
    double time = kDefaultTweenTime;  // ms per trip
    double delay = 0;                 // ms
    Easing transition{};              // empty: linear
    int iterations = 1;               // <= 0: for ever
    std::string tag{};
    TweenCallback onStart{}, onRepeat{}, onComplete{}, onPause{}, onResume{}, onCancel{};
};

class Tweens {
public:
    Tweens(const Clock& clock, ErrorRoute& errors) : clock_(clock), errors_(errors) {}

    // An invalid handle when the target is dead or empty.
    TweenHandle to(Ref<DisplayObject> target, TweenParams p);
    TweenHandle from(Ref<DisplayObject> target, TweenParams p);
    TweenHandle by(Ref<DisplayObject> target, TweenParams p);

    // Each returns whether it acted (or how many tweens it acted on) and runs onCancel,
    // onPause or onResume for each. Pausing a paused tween or resuming a running one does
    // nothing. The optional list receives the handles acted on.
    bool cancel(TweenHandle h);
    bool pause(TweenHandle h);
    bool resume(TweenHandle h);
    int cancelTag(std::string_view tag);
    int pauseTag(std::string_view tag, std::vector<TweenHandle>* acted = nullptr);
    int resumeTag(std::string_view tag);
    int cancelTarget(Ref<DisplayObject> target);
    // The tweens whose target is root or lies inside it, however deep.
    int cancelWithin(const DisplayObject& root);
    int pauseTarget(Ref<DisplayObject> target);
    int resumeTarget(Ref<DisplayObject> target);
    int cancelAll();
    int pauseAll(std::vector<TweenHandle>* acted = nullptr);
    int resumeAll();

    bool isActive(TweenHandle h) const;  // not yet complete, cancelled or ended
    bool isPaused(TweenHandle h) const;
    std::size_t count() const { return pool_.size(); }

    // The frame's tween step.
    void update(std::int64_t frame, Micros now);
    void setFrame(std::int64_t frame) { frame_ = frame; }

private:
    enum class Mode { To, From, By };
    static constexpr int kProps = 6;
    struct Tween {
        Ref<DisplayObject> target;
        Mode mode = Mode::To;
        std::uint8_t mask = 0;
        std::array<double, kProps> given{}, start{}, end{};
        Micros duration = 0;
        Micros startAt = 0;  // end of the delay: trips count from here
        Micros pausedAt = 0;
        int iterations = 1;
        int tripsDone = 0;
        bool running = false;  // delay over, start values read
        bool paused = false;
        std::int64_t bornFrame = 0;
        Easing transition;
        std::string tag;
        TweenCallback onStart, onRepeat, onComplete, onPause, onResume, onCancel;
    };
    using Pool = SlotPool<Tween, TweenTag>;

    TweenHandle make(Mode mode, Ref<DisplayObject> target, TweenParams&& p);
    Tween* find(TweenHandle h) const { return const_cast<Pool&>(pool_).get(h); }
    void step(TweenHandle h, Tween& t, Micros now);
    bool begin(TweenHandle h, Tween& t);
    void apply(Tween& t, double eased);
    void call(const TweenCallback& cb, const Ref<DisplayObject>& target);
    template <class Pred>
    int each(Pred&& pred, bool (Tweens::*op)(TweenHandle), std::vector<TweenHandle>* acted = nullptr);

    const Clock& clock_;
    ErrorRoute& errors_;
    Pool pool_;
    std::int64_t frame_ = 0;
};

} // namespace eng
