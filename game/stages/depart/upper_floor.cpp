/*
 * Shared parts of the upper floors: the hidden layer with its background, the heroine's walk and
 * the balloon beside a companion. A walk is built on the first walk(), then paused by stay() and
 * resumed by later calls.
 */
#include "game/stages/depart/upper_floor.h"

#include "game/app.h"
#include "game/modu/positions.h"
#include "game/stages/depart/depart_scene.h"
#include "game/models/stage.h"

#include <vector>

namespace game::depart {

namespace {

constexpr double kLoopEvery = 500, kUrouroX = -200, kUrouroTime = 3000, kBalloonSwell = 1000;

} // namespace

WalkingHeroine::WalkingHeroine(kit::Motions& m, ExImage heroine, std::string loopKey)
    : m_(m), heroine_(std::move(heroine)), loopKey_(std::move(loopKey)) {}

void WalkingHeroine::stay() { m_.pauseTimer(loopKey_); }

void WalkingHeroine::walk() {
    // Paused before the reset so the loop restarts from the home position.
    stay();
    heroine_.resetPosition();
    if (started_) {
        m_.resumeTimer(loopKey_);
        return;
    }
    started_ = true;
    // The pattern wants one character after "normal_", so normal_a and normal_b match but a pose
    // like normal_tachidomaru stays out of the walk.
    m_.cycle(heroine_, loopKey_, kLoopEvery, 0, std::string("normal_.$"));
    auto& timers = m_.visit().timers();
    timers.store(loopKey_ + "a", app().animation.urouro(heroine_["normal_a"], {.x = kUrouroX, .time = kUrouroTime}));
    timers.store(loopKey_ + "b", app().animation.urouro(heroine_["normal_b"], {.x = kUrouroX, .time = kUrouroTime}));
}

eng::Ref<eng::Group> upperFloorLayer(DepartScene& scene, const std::string& name, const std::string& floor) {
    auto layer = scene.addLayer(name);
    layer->isVisible = false;
    newImage(layer, app().settings.ImgDir + "stages/depart/" + floor + "/bg.png", scene._stage->baseDir, kit::CENTER_X,
             kit::CENTER_Y);
    return layer;
}

void showCompanionBalloon(kit::Motions& m, eng::Ref<eng::Group> group, eng::Ref<eng::Image> normalA, double shiftX,
                          eng::BaseDir base) {
    if (!normalA) return;
    // Right edge of a centred picture plus the shift: x 500, width 160 and shift -80 give 500.
    // Each call adds another balloon.
    const double x = normalA->x + normalA->width() / 2 + shiftX;
    const double y = normalA->y - normalA->height() / 2;
    auto balloon = newImage(group, app().settings.ImgDir + "stages/depart/2f/fukidashi.png", base, x, y);
    m.loop(balloon, {.xScale = 1.05, .yScale = 1.05, .alpha = 0.9, .time = kBalloonSwell, .iterations = 0});
}

} // namespace game::depart
