/*
 * Turns the climb skeleton's events into movement. show() puts the figure in its holder and hooks
 * "climb_end"; each event then runs cycle(), which applies one table row and reports the count.
 * Call show() once, before the first resume(), because it shifts the holder and leaves the climb
 * held.
 */
#include "game/stages/rock_climbing/climb_kanojo.h"

#include "engine/anim/easing.h"
#include "game/stages/kit/skeleton_listeners.h"

namespace game::rock_climbing {

namespace {

// From the first cycle on; the last row holds for every later cycle.
struct CycleRow {
    int upTo;
    CycleMove move;
};
// Rows are sorted by upTo, which is inclusive: cycle 4 still moves the camera by 210, cycle 5
// takes the second row with 150, and 18 has a row to itself.
constexpr CycleRow kCycles[] = {
    {4, {0, 150, 0, 210}},     {11, {0, 150, 0, 150}},     {14, {30, 150, -30, 150}},
    {17, {111, 130, -121, 130}}, {18, {30, 70, -30, 70}}, {19, {0, 150, -140, 150}},
    {1 << 30, {0, 150, 0, 150}},
};

// The holder's place in the climb, beside the picture it stands on.
constexpr double kHolderDx = 70, kHolderDy = 300;

} // namespace

CycleMove cycleMove(int counter) {
    for (const auto& row : kCycles)
        if (counter <= row.upTo) return row.move;
    return kCycles[std::size(kCycles) - 1].move;
}

ClimbKanojo::ClimbKanojo(kit::Motions& m, SkeloAnimationPtr climbing, eng::Ref<eng::Group> holder,
                         eng::Ref<eng::Group> camera)
    : m_(m), climbing_(std::move(climbing)), holder_(std::move(holder)), camera_(std::move(camera)) {}

void ClimbKanojo::show(std::function<void(int)> onCycle) {
    onCycle_ = std::move(onCycle);
    holder_->insert(climbing_->group());
    holder_->x += kHolderDx;
    holder_->y += kHolderDy;
    kit::onSkeletonEvent(climbing_, m_.visit(), "climb_end", [this] { cycle(); });
    pause(true);
}

void ClimbKanojo::cycle() {
    ++counter_;
    const auto move = cycleMove(counter_);
    holder_->x += move.figureX;
    // Screen y grows downward, so climbing subtracts.
    holder_->y -= move.figureUp;
    m_.to(camera_, {.x = camera_->x + move.cameraX, .y = camera_->y + move.cameraY, .time = kCameraMs,
                    .transition = eng::easing::outQuad});
    if (onCycle_) onCycle_(counter_);
}

void ClimbKanojo::pause(bool visible) {
    climbing_->stopAnimation();
    isPaused_ = true;
    climbing_->group()->isVisible = visible;
}

void ClimbKanojo::resume() {
    // Restarting the wait means two quick calls give one start, 1000 ms after the later one.
    // pause() leaves this timer running; the isPaused_ check makes it do nothing then.
    m_.visit().cancelTimer(kGrace);
    isPaused_ = false;
    climbing_->group()->isVisible = true;
    m_.every(kGrace, kGraceMs, [this](int) {
        if (!isPaused_) climbing_->startAnimation();
    }, 1);
}

} // namespace game::rock_climbing
