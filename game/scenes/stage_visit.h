// StageVisit: what one visit of a stage scene owns, from its show "will" to its hide: the
// views by name, the timer table (every handle kept, latest by name), the skeletons it runs
// (one list, by name), a generation number, and the once-only acts of a visit: the ending
// chosen (`finishEnding`) and each step of its road (`once`). When the visit ends every timer
// and skeleton of it stops, and guarded callbacks made for it do nothing any more.
// Not here: what the stage plays; the pause protocol's bookkeeping (StageScene).
#pragma once
#include "engine/anim/timers.h"
#include "engine/display/display_object.h"
#include "game/modu/timer_table.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace game {

class SkeloAnimation;

// A skeleton animation as a visit drives it; the skeleton helper's object fills these in.
struct VisitSkeleton {
    std::function<bool()> isAnimationStarted{};
    std::function<void()> stop{};
    std::function<void()> start{};
    std::shared_ptr<SkeloAnimation> skelo{};  // when it is one of the skeleton helper's
};

// The steps of an ending's road, each run at most once per visit.
enum class EndingStep { Begin, WindDown, Result, Unlock, Skip };

using ViewTable = std::map<std::string, eng::Ref<eng::DisplayObject>>;

class StageVisit {
public:
    StageVisit(eng::Engine& engine, std::uint64_t generation, std::string tag);
    ~StageVisit();
    StageVisit(const StageVisit&) = delete;
    StageVisit& operator=(const StageVisit&) = delete;

    std::uint64_t generation() const { return generation_; }
    // The tween tag of the visit: its scene's name.
    const std::string& tag() const { return tag_; }
    bool alive() const { return *alive_; }

    // fn, but doing nothing once this visit has ended.
    template <class... A>
    std::function<void(A...)> guard(std::function<void(A...)> fn) const {
        std::weak_ptr<bool> token = alive_;
        return [token, fn = std::move(fn)](A... a) {
            auto t = token.lock();
            if (t && *t && fn) fn(a...);
        };
    }
    std::function<void()> guard(std::function<void()> fn) const { return guard<>(std::move(fn)); }

    // The visit's display objects by name: the frame's (frontLayer, itemList, ...) and the
    // stage's layers and loose pictures.
    ViewTable& views() { return views_; }
    eng::Ref<eng::DisplayObject> view(const std::string& name) const;

    // A timer of the table under name; an empty name gets a key of its own ("timer" + clock +
    // a counter). A later timer under a taken name becomes the one found by name; the earlier
    // stays in the table.
    eng::TimerHandle after(const std::string& name, double delayMs, eng::TimerFn fn, int iterations = 1);
    std::optional<eng::TimerHandle> timer(const std::string& name) const;
    bool cancelTimer(const std::string& name);  // every handle stored under name
    void cancelTimers();
    // Pauses every pending timer that runs; returns what it paused.
    std::vector<eng::TimerHandle> pauseRunningTimers();
    // The table itself, for step lists and the media modules that take one.
    TimerTable& timers() { return timers_; }

    // The visit's one skeleton list: the pause protocol, the cuts and the hide walk it. A name
    // taken already gets a key of its own, so no skeleton escapes.
    void addSkeleton(const std::string& name, VisitSkeleton s);
    void addSkeleton(const std::string& name, std::shared_ptr<SkeloAnimation> skelo);
    std::shared_ptr<SkeloAnimation> skeleton(const std::string& name) const;
    const std::vector<std::pair<std::string, VisitSkeleton>>& skeletons() const { return skeletons_; }
    void stopSkeletons();
    void dropSkeletons();  // stopped first

    // The decisive act: runs fn with n the first time only; later calls do nothing (false).
    bool finishEnding(int n, const std::function<void(int)>& fn = {});
    std::optional<int> ending() const { return ending_; }
    // True the first time a step is asked for in this visit (and only while it is alive).
    bool once(EndingStep step);
    bool done(EndingStep step) const;

    // Stops every timer and skeleton; guarded callbacks go quiet. Idempotent.
    void end();

private:
    eng::Engine& engine_;
    std::uint64_t generation_;
    std::string tag_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    ViewTable views_;
    TimerTable timers_;
    std::vector<std::pair<std::string, VisitSkeleton>> skeletons_;
    std::optional<int> ending_;
    unsigned steps_ = 0;  // EndingStep bits
};

} // namespace game
