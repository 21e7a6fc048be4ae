/*
 * Closes the screen like an iris: a full-screen black cover gets a mask whose hole shrinks in two
 * stages around a chosen point. cameraOut runs the first stage and sets a separate timer for the
 * second, closeIris, which ends in plain black, removes the cover and runs the completion. The
 * stages share the cover through its Ref, and each timer step checks it before touching the cover.
 */
#include "game/app.h"
#include "game/modu/wrapped_calls.h"
#include "game/views/animation.h"

#include <cmath>
#include <iostream>
#include <memory>

namespace game {

namespace {

void setHole(const eng::Ref<eng::Rect>& cover, double scale) {
    if (auto* r = cover.get(); r && r->mask) r->mask->xScale = r->mask->yScale = scale;
}

// The second closing, from 0.38 down to 0; then black, then gone.
void closeIris(eng::Ref<eng::Rect> cover, double duration, std::function<void()> onComplete) {
    wrapped::after(
        duration / 1000,
        [cover, onComplete](const eng::TimerEvent& e) {
            setHole(cover, (40.0 - 2 * e.count) / 100);
            if (e.count < 20) return;
            // Without its mask the cover is solid black until the next timer removes it.
            if (auto* r = cover.get()) r->mask.reset();
            wrapped::after(Animation::kIrisBlackMs, [cover, onComplete](const eng::TimerEvent&) {
                if (auto* r = cover.get()) r->removeSelf();
                if (onComplete) onComplete();
            });
        },
        20);
}

} // namespace

void Animation::cameraOut(CameraOut o) {
    auto& a = app();
    const auto& s = a.settings;
    auto& display = a.engine().display();
    auto group = o.group.get() ? o.group : display.root();
    auto cover = display.newRect(group, s.CENTER_X, s.CENTER_Y, s.W, s.H);
    if (!cover) return;
    cover->setFillColor(0, 0, 0);
    std::string error;
    // On failure the cover stays unmasked, thus fully black, and the timers still run through to
    // the completion.
    if (!display.setMask(*cover, s.ImgDir + "common/camera.png", eng::BaseDir::Resource, &error))
        std::cerr << "cameraOut: " << error << '\n';
    if (cover->mask) {
        // The offset is the distance from the centre, with its sign taken from the flag: for a
        // centre of 320 and x 100 it is 220, or -220 with negativeX. A missing x gives 0, the
        // centre.
        cover->mask->x = std::abs(s.CENTER_X - o.x.value_or(s.CENTER_X)) * (o.negativeX ? -1 : 1);
        cover->mask->y = std::abs(s.CENTER_Y - o.y.value_or(s.CENTER_Y)) * (o.negativeY ? -1 : 1);
    }
    // With a duration of 1000, 60 ticks of 10 ms take the hole from 0.99 to 0.40 in 600 ms; the
    // timer below waits those 0.6 * duration plus the hold.
    wrapped::after(
        o.duration / 100, [cover](const eng::TimerEvent& e) { setHole(cover, (100.0 - e.count) / 100); }, 60);
    wrapped::after(kIrisHoldMs + 0.6 * o.duration,
                   [cover, o](const eng::TimerEvent&) { closeIris(cover, o.duration, o.onComplete); });
}

} // namespace game
