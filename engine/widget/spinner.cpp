/*
 * Builds a ring of fading marks inside a group and turns the whole group a step at a time from an
 * engine timer. The spinner joins its parent before its marks are built, and stands still until
 * start is called. The timer handle is the only record of spinning: start sets it, stop cancels it
 * and isSpinning asks the timers about it.
 */
#include "engine/widget/spinner.h"

#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

Ref<Spinner> Spinner::create(Engine& engine, Ref<Group> parent, SpinnerOptions options) {
    // An empty parent means the registry's root group; a parent Ref whose object is gone yields an
    // empty Ref and no spinner.
    Group* p = parent.empty() ? &engine.registry().root() : parent.get();
    if (!p) return {};
    auto* s = engine.registry().create<Spinner>(engine, options);
    p->insert(Ref<DisplayObject>(s));
    s->build();
    return Ref<Spinner>(s);
}

Spinner::Spinner(Engine& engine, SpinnerOptions options) : engine_(engine), opt_(options) {
    x = opt_.x;
    y = opt_.y;
}

void Spinner::build() {
    const double radius = std::min(opt_.width, opt_.height) / 2;
    const double markLength = radius * 0.45, markWidth = std::max(1.0, radius * 0.16);
    Ref<Group> self(this);
    for (int i = 0; i < kMarks; ++i) {
        const double angle = 360.0 * i / kMarks;
        const double rad = angle * std::numbers::pi / 180;
        const double centre = radius - markLength / 2;
        // Angle 0 is at the top and grows clockwise. In a 40 x 40 box the radius is 20, a mark is
        // 9 long and its centre lies 15.5 out, so mark 3 (90 degrees) sits at (15.5, 0).
        auto mark = engine_.display().newRect(self, std::sin(rad) * centre, -std::cos(rad) * centre, markWidth,
                                              markLength);
        mark->rotation = angle;
        mark->setFillColor(0.9, 0.9, 0.9);
        mark->alpha = 1.0 - 0.8 * i / kMarks;  // the lead mark is the brightest
    }
}

bool Spinner::start() {
    if (!alive()) return false;
    if (isSpinning()) return true;
    Ref<Spinner> self(this);
    Engine* engine = &engine_;  // outlives every timer it runs
    // The callback holds a Ref and looks the spinner up at each step, so a removed spinner reads
    // as null instead of dangling.
    timer_ = engine_.timers().after(kStepMs, [self, engine](const TimerEvent& e) {
        Spinner* s = self.get();
        if (!s) {
            engine->timers().cancel(e.source);  // the spinner is gone; its timer goes with it
            return;
        }
        // Each step adds 30 degrees; fmod wraps 330 + 30 back to 0, so the angle stays below 360.
        s->rotation = std::fmod(s->rotation + 360.0 / kMarks, 360.0);
    }, 0);
    return true;
}

void Spinner::stop() { engine_.timers().cancel(timer_); }

bool Spinner::isSpinning() const { return engine_.timers().isPending(timer_); }

} // namespace eng
