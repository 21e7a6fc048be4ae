/*
 * Ties timers, skeletons and the ending of one visit to a shared alive flag. Callbacks given to
 * after() pass through guard(), which holds the flag weakly, so one that fires after end(), or
 * after the visit is destroyed, does nothing. end() lowers the flag, then cancels the timers and
 * stops the skeletons; from then on finishEnding() and once() refuse.
 */
#include "game/scenes/stage_visit.h"

#include "engine/core/engine.h"
#include "game/modu/wrapped_calls.h"
#include "game/plugin/skelo/skelo_helper.h"

#include <algorithm>

namespace game {

namespace {

// Gives each step its own bit in steps_: the enum counts from 0, so Begin is 1, Result is 4 and
// Skip is 16.
unsigned bit(EndingStep s) { return 1u << static_cast<unsigned>(s); }

} // namespace

StageVisit::StageVisit(eng::Engine& engine, std::uint64_t generation, std::string tag)
    : engine_(engine), generation_(generation), tag_(std::move(tag)), timers_(engine.timers()) {}

StageVisit::~StageVisit() { end(); }

eng::Ref<eng::DisplayObject> StageVisit::view(const std::string& name) const {
    auto it = views_.find(name);
    return it == views_.end() ? eng::Ref<eng::DisplayObject>{} : it->second;
}

eng::TimerHandle StageVisit::after(const std::string& name, double delayMs, eng::TimerFn fn, int iterations) {
    const std::string key = name.empty() ? TimerTable::uniqueKey() : name;
    auto h = wrapped::after(delayMs, guard<const eng::TimerEvent&>(std::move(fn)), iterations);
    timers_.store(key, h);
    return h;
}

std::optional<eng::TimerHandle> StageVisit::timer(const std::string& name) const {
    if (!timers_.has(name)) return std::nullopt;
    return timers_.get(name);
}

bool StageVisit::cancelTimer(const std::string& name) { return timers_.cancel(name); }

void StageVisit::cancelTimers() { timers_.cancelAll(); }

std::vector<eng::TimerHandle> StageVisit::pauseRunningTimers() { return timers_.pauseAll(); }

void StageVisit::addSkeleton(const std::string& name, VisitSkeleton s) {
    auto taken = [this](const std::string& k) {
        return std::any_of(skeletons_.begin(), skeletons_.end(), [&](const auto& e) { return e.first == k; });
    };
    // Numbering starts at 2: a second "cat" is stored as "cat#2" and a third as "cat#3", while a
    // lookup of "cat" still finds the first.
    std::string key = name;
    for (int i = 2; taken(key); ++i) key = name + "#" + std::to_string(i);
    skeletons_.emplace_back(key, std::move(s));
}

void StageVisit::addSkeleton(const std::string& name, std::shared_ptr<SkeloAnimation> skelo) {
    if (!skelo) return;
    // The closures hold the animation weakly, so the skelo field is the entry's one owning
    // reference; once the animation is gone they do nothing.
    std::weak_ptr<SkeloAnimation> weak = skelo;
    addSkeleton(name, VisitSkeleton{[weak] {
                                        auto s = weak.lock();
                                        return s && s->isAnimationStarted();
                                    },
                                    [weak] {
                                        if (auto s = weak.lock()) s->stopAnimation();
                                    },
                                    [weak] {
                                        if (auto s = weak.lock()) s->startAnimation();
                                    },
                                    skelo});
}

std::shared_ptr<SkeloAnimation> StageVisit::skeleton(const std::string& name) const {
    for (const auto& [key, s] : skeletons_)
        if (key == name) return s.skelo;
    return nullptr;
}

void StageVisit::stopSkeletons() {
    // An entry that cannot tell whether it is running is stopped anyway; one without a stop
    // function is passed over.
    for (auto& [name, s] : skeletons_)
        if (s.stop && (!s.isAnimationStarted || s.isAnimationStarted())) s.stop();
}

void StageVisit::dropSkeletons() {
    stopSkeletons();
    skeletons_.clear();
}

bool StageVisit::finishEnding(int n, const std::function<void(int)>& fn) {
    // This tests whether an ending is stored, not its number, so ending 0 counts as chosen too. It
    // is stored before fn runs, so a nested call from fn gets false.
    if (ending_ || !alive()) return false;
    ending_ = n;
    if (fn) fn(n);
    return true;
}

bool StageVisit::once(EndingStep step) {
    if (!alive() || (steps_ & bit(step))) return false;
    steps_ |= bit(step);
    return true;
}

bool StageVisit::done(EndingStep step) const { return (steps_ & bit(step)) != 0; }

void StageVisit::end() {
    // The destructor calls end() as well, so a visit ended earlier returns here. Lowering the flag
    // before the stops means a stop function that asks for once() is refused.
    if (!*alive_) return;
    *alive_ = false;
    cancelTimers();
    stopSkeletons();
}

} // namespace game
