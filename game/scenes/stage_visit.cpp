#include "game/scenes/stage_visit.h"

#include "engine/core/engine.h"

namespace game {

StageVisit::StageVisit(eng::Engine& engine, std::uint64_t generation, std::string tag)
    : engine_(engine), generation_(generation), tag_(std::move(tag)) {}

StageVisit::~StageVisit() { end(); }

eng::TimerHandle StageVisit::after(const std::string& name, double delayMs, eng::TimerFn fn, int iterations) {
    std::string key = name;
    if (key.empty()) key = "timer" + std::to_string(engine_.now() / 1000) + "_" + std::to_string(++anonymous_);
    // Finished handles are dropped so an endless step list does not grow the table.
    auto& timers = engine_.timers();
    std::erase_if(timers_, [&](const Entry& e) { return !timers.isPending(e.handle); });
    auto h = timers.after(delayMs, guard<const eng::TimerEvent&>(std::move(fn)), iterations);
    timers_.push_back({key, h});
    return h;
}

std::optional<eng::TimerHandle> StageVisit::timer(const std::string& name) const {
    for (auto it = timers_.rbegin(); it != timers_.rend(); ++it)
        if (it->name == name) return it->handle;
    return std::nullopt;
}

bool StageVisit::cancelTimer(const std::string& name) {
    bool any = false;
    for (const auto& e : timers_)
        if (e.name == name) any = engine_.timers().cancel(e.handle) || any;
    std::erase_if(timers_, [&](const Entry& e) { return e.name == name; });
    return any;
}

void StageVisit::cancelTimers() {
    for (const auto& e : timers_) engine_.timers().cancel(e.handle);
    timers_.clear();
}

std::vector<eng::TimerHandle> StageVisit::pauseRunningTimers() {
    std::vector<eng::TimerHandle> paused;
    for (const auto& e : timers_)
        if (engine_.timers().pause(e.handle)) paused.push_back(e.handle);
    return paused;
}

std::size_t StageVisit::pendingTimerCount() const {
    std::size_t n = 0;
    for (const auto& e : timers_) n += engine_.timers().isPending(e.handle) ? 1 : 0;
    return n;
}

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
