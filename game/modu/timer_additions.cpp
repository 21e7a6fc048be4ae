#include "game/modu/timer_additions.h"

#include "game/app.h"
#include "game/modu/debug_print.h"

#include <memory>

namespace game::timer {

void installShortening() {
    auto& a = app();
    a.modu.timeFactor = a.buildFlags.shorteningAnim ? 0.5 : 1.0;
}

double shorteningFactor() { return app().modu.timeFactor; }

eng::TimerHandle performWithDelay(double delayMs, eng::TimerFn fn, int iterations) {
    return app().engine().timers().after(delayMs * shorteningFactor(), std::move(fn), iterations);
}

bool cancel(std::optional<eng::TimerHandle> handle) {
    if (!handle || !handle->valid()) {
        print({"WARNING: timerId id nil value."});
        return false;
    }
    return app().engine().timers().cancel(*handle);
}

void performSequentially(const std::vector<Step>& steps, TimerTable& timers) {
    double total = 0;
    for (const auto& step : steps) {
        total += step.delay;
        auto func = step.func;
        timers.store(step.name, performWithDelay(total, [func](const eng::TimerEvent&) {
                         if (func) func();
                     }));
    }
}

namespace {

void runFrom(std::shared_ptr<const std::vector<Step>> steps, std::size_t i, TimerTable::Weak timers) {
    const Step& step = (*steps)[i];
    timers.store(step.name, performWithDelay(step.delay, [steps, i, timers](const eng::TimerEvent&) {
                     // A step that cancels its table stops the rest, as a cancel while it waited would.
                     const std::uint64_t clears = timers.clears();
                     if ((*steps)[i].func) (*steps)[i].func();
                     if (i + 1 < steps->size() && timers.clears() == clears) runFrom(steps, i + 1, timers);
                 }));
}

} // namespace

void performAbsoluteSequentially(const std::vector<Step>& steps, TimerTable& timers) {
    if (steps.empty()) return;
    runFrom(std::make_shared<const std::vector<Step>>(steps), 0, timers.weak());
}

} // namespace game::timer
