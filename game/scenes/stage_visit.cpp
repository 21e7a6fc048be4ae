#include "game/scenes/stage_visit.h"

#include "engine/core/engine.h"
#include "game/modu/wrapped_calls.h"

namespace game {

StageVisit::StageVisit(eng::Engine& engine, std::uint64_t generation, std::string tag)
    : engine_(engine), generation_(generation), tag_(std::move(tag)), timers_(engine.timers()) {}

StageVisit::~StageVisit() { end(); }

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

std::size_t StageVisit::addSkeleton(VisitSkeleton s) {
    skeletons_.push_back(std::move(s));
    return skeletons_.size() - 1;
}

void StageVisit::stopSkeletons() {
    for (auto& s : skeletons_)
        if (s.stop && (!s.isAnimationStarted || s.isAnimationStarted())) s.stop();
}

bool StageVisit::finishEnding(int n, const std::function<void(int)>& fn) {
    if (ending_ || !alive()) return false;
    ending_ = n;
    if (fn) fn(n);
    return true;
}

bool StageVisit::handOver(const std::function<void()>& fn) {
    if (handedOver_ || !alive()) return false;
    handedOver_ = true;
    if (fn) fn();
    return true;
}

void StageVisit::end() {
    if (!*alive_) return;
    *alive_ = false;
    cancelTimers();
    stopSkeletons();
}

} // namespace game
