/*
 * A repeating timer, started under the caller's key, makes one circle per tick and hands it to a
 * tween that removes it at the end of its fall.
 */
#include "game/stages/yukiyama/snowfall.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/yukiyama/snow_art.h"
#include "game/stages/yukiyama/snow_timings.h"

namespace game::yukiyama {

namespace {

constexpr double kRadius = 10;
constexpr double kStartY = -200;
constexpr double kEndY = H + 100;
constexpr int kDrift = 200;

void oneFlake(kit::Motions& m, const eng::Ref<eng::Group>& into, const Snowfall& spec) {
    if (!into) return;
    const double x = kit::Motions::random(spec.fromX, spec.toX);
    auto flake = app().engine().display().newCircle(into, x, kStartY, kRadius);
    flake->alpha = kit::Motions::random(3, 7) * 0.1;
    // The drift is added to the start, so a flake may land up to 200 outside the range it came
    // from.
    const double toX = x + kit::Motions::random(-kDrift, kDrift);
    m.to(flake, {.x = toX, .y = kEndY, .time = kFlakeFall, .onComplete = [](eng::Ref<eng::DisplayObject> f) {
                     if (f) f->removeSelf();
                 }});
}

} // namespace

void startSnowfall(kit::Motions& m, eng::Ref<eng::Group> into, Snowfall spec) {
    // The timer's callback keeps this bare pointer, so the Motions object must outlive the timer.
    kit::Motions* motions = &m;
    m.every(spec.timer, kSnowEvery, [motions, into, spec](int) { oneFlake(*motions, into, spec); });
}

} // namespace game::yukiyama
