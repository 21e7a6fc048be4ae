/*
 * Moves the heroine with two independent motions: a frame cycle that switches her pictures, and a
 * roam that carries both walking pictures and her drop area. hasHammer selects the pictures, the
 * pattern and the timer key for starting and stopping alike, so it may change only between
 * stopWalking and startWalking. A jump or another picture pauses the frame cycle alone.
 */
#include "game/stages/denchu/heroine.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/positions.h"

namespace game::denchu {

namespace {

// Her frames: "normal_" and one more letter, so the hammer's pictures stay out.
constexpr const char* kWalkPattern = "^normal_.$";
constexpr const char* kHammerPattern = "normal_hummer";

struct Walkers {
    const char* a;
    const char* b;
};
constexpr Walkers kWalkers{"normal_a", "normal_b"};
constexpr Walkers kHammerWalkers{"normal_hummer_a", "normal_hummer_b"};

// The dust cloud of a take-off: from beside her feet, 100 units on, growing, fading.
constexpr double kDustDx = 30, kDustDy = 100, kDustScale = 0.3, kDustRun = 100;
// The fade starts at 300 ms and takes 200, so it ends at 500 ms together with the growth.
constexpr double kDustGrowTime = 500, kDustFadeTime = 200, kDustFadeDelay = 300;

} // namespace

Heroine::Heroine(const kit::ImageGroups& groups, kit::Motions& motions, eng::Ref<eng::Group> layer)
    : groups_(groups), m_(motions), layer_(std::move(layer)) {}

// Remembers the area's first place as its home, to which startWalking returns it. An area without
// a rect is kept, but it doesn't roam.
void Heroine::setArea(DropArea area) {
    area_ = std::move(area);
    if (!area_.rect) return;
    areaX_ = area_.rect->x;
    areaY_ = area_.rect->y;
}

void Heroine::startWalking() {
    const Walkers& w = hasHammer ? kHammerWalkers : kWalkers;
    m_.cycle(group(), framesKey(), kFrameTime, 0, std::string(hasHammer ? kHammerPattern : kWalkPattern));
    // Both pictures roam, the hidden one too, so that she doesn't jump sideways when the frame
    // changes.
    roam(groups_.picture(kGroup, w.a), kRoamA);
    roam(groups_.picture(kGroup, w.b), kRoamB);
    if (!area_.rect) return;
    // stopWalking leaves the area where it was. With home at x 300 and a stop at 200, a new walk
    // would otherwise swing it between 200 and 0 instead of 300 and 100, away from her pictures.
    area_.rect->x = areaX_;
    area_.rect->y = areaY_;
    roam(area_.rect, kAreaRoam);
}

void Heroine::roam(eng::Ref<eng::DisplayObject> obj, const char* key) {
    m_.visit().timers().store(key, app().animation.urouro(obj, {.x = kRoamX, .time = kRoamTime}));
}

void Heroine::stopWalking() {
    const Walkers& w = hasHammer ? kHammerWalkers : kWalkers;
    // Cancelling the timers ends the roaming to come; the tweens already under way are cancelled
    // separately below.
    for (const char* key : {framesKey(), kRoamA, kRoamB, kAreaRoam}) m_.visit().cancelTimer(key);
    auto& tweens = app().engine().tweens();
    for (const char* name : {w.a, w.b}) {
        tweens.cancelTarget(groups_.picture(kGroup, name));
        group().resetObjectPosition(name);
    }
    if (area_.rect) tweens.cancelTarget(area_.rect);  // the area stays where it got to
}

void Heroine::pause() { m_.pauseTimer(framesKey()); }

void Heroine::resume() { m_.resumeTimer(framesKey()); }

void Heroine::jump(std::function<void()> onLanded) {
    if (isJumping) return;
    isJumping = true;
    // Without this the next walking frame would replace the jump picture in mid-air.
    pause();
    groups_.show(kGroup, "jump");
    eng::TweenCallback takeOff = m_.visit().guard<eng::Ref<eng::DisplayObject>>(
        std::function<void(eng::Ref<eng::DisplayObject>)>([this](eng::Ref<eng::DisplayObject>) {
            m_.se("se/1jump.mp3");
            dust();
        }));
    // The same callback serves the start and the repeat, so each of the two take-offs has its
    // sound and its dust.
    m_.loop(group().group(),
            {.y = -kJumpHeight, .time = kJumpTime, .iterations = 2, .onStart = takeOff, .onRepeat = takeOff});
    // This timer, not the end of the tween, clears isJumping, restarts the frames and reports the
    // landing.
    m_.visit().after(kBackToWalk, kJumpRecover, [this, onLanded = std::move(onLanded)](const eng::TimerEvent&) {
        isJumping = false;
        resume();
        if (onLanded) onLanded();
    });
}

void Heroine::dust() {
    auto from = groups_.picture(kGroup, "jump");
    auto cloud = newImage(layer_, app().settings.ImgDir + kDust, from->x + kDustDx, from->y + kDustDy);
    if (!cloud) return;
    cloud->xScale = cloud->yScale = kDustScale;
    m_.to(cloud, {.x = cloud->x + kDustRun, .xScale = 1, .yScale = 1, .time = kDustGrowTime});
    m_.to(cloud, {.alpha = 0,
                  .time = kDustFadeTime,
                  .delay = kDustFadeDelay,
                  .onComplete = [](eng::Ref<eng::DisplayObject> o) {
                      // Each take-off makes a new image, so it is removed once faded; otherwise
                      // they would pile up in the layer.
                      if (o) o->removeSelf();
                  }});
}

} // namespace game::denchu
