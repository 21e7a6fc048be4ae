/*
 * Plays the end of the couple's meal as one timed list: the dishes empty, the couple leave, and
 * the staff bow, clear the table and put the red menu out. start() fills the meal's own timer
 * table once. pause() collects the handles it stops there, and they stay in paused_ until resume()
 * hands them back or drop() discards them.
 */
#include "game/stages/openterrace/couple_meal.h"

#include "game/app.h"
#include "game/modu/timer_additions.h"
#include "game/stages/kit/tap_once.h"
#include "game/stages/openterrace/terrace_art.h"
#include "game/stages/openterrace/terrace_layer.h"
#include "game/stages/openterrace/terrace_menus.h"
#include "game/stages/openterrace/terrace_steps.h"

#include <algorithm>

namespace game::openterrace {

void CoupleMeal::start() {
    // started_ is not set back by drop(), so a dropped meal cannot start again on this object.
    if (started_) return;
    started_ = true;
    auto& v = layer_.visit();
    // Each delay counts from the step before. The last one takes off the time already spent, so
    // the sum is kMealCleared: kMealStandUp + 1000 + 1000 + (kMealCleared - kMealStandUp - 2000).
    const std::vector<Step> steps = {
        {step::mealLessens, 0, v.guard([this] {
             // Stored in dishTimers_ as well, so that pausing or dropping the meal also stops the
             // dish frames.
             dishTimers_.store(step::mealFrames, layer_.group(key::coupleMeal).play(kMealFrameEvery, 5,
                                                                                   std::vector<std::string>{
                                                                                       "gohan_1", "gohan_2", "gohan_3",
                                                                                       "gohan_4", "gohan_5"}));
         })},
        {step::standUp, kMealStandUp, v.guard([this] { standUp(); })},
        {step::staffThanks, 1000, v.guard([this] { staffThanks(); })},
        {step::staffClears, 1000, v.guard([this] { staffClears(); })},
        {step::staffCleared, kMealCleared - kMealStandUp - 2000, v.guard([this] { staffCleared(); })},
    };
    timer::performSequentially(steps, dishTimers_);
}

void CoupleMeal::standUp() {
    layer_.visit().cancelTimer(step::coupleEats);
    layer_.group(key::couple).hide();
    layer_.groups().show(key::coupleLeaves, "manzoku_kaeru");
    layer_.groups().show(key::staff, "1_kuru");
    // The goal is the x of the bowing picture, which replaces this one 1000 ms later, so the staff
    // do not jump.
    layer_.motions().walk(layer_.picture(key::staff, "1_kuru"), layer_.picture(key::staff, "2_ojigi")->x, 1000);
}

void CoupleMeal::staffThanks() {
    layer_.motions().walk(layer_.picture(key::coupleLeaves, "manzoku_kaeru"), -300, 3000);
    layer_.groups().show(key::staff, "2_ojigi");
}

void CoupleMeal::staffClears() {
    layer_.motions().se("se/109tableware.mp3", {.duration = 3000});
    layer_.groups().show(key::staff, "3_kataduke");
}

void CoupleMeal::staffCleared() {
    layer_.group(key::coupleMeal).hide();
    layer_.groups().show(key::redMenu, "menu");
    layer_.menus().offerRedMenu();
    layer_.groups().show(key::staff, "4_kaeru");
    auto staff = layer_.group(key::staff);
    layer_.motions().walk(layer_.picture(key::staff, "4_kaeru"), 2 * W + 200, 3000, [staff]() mutable { staff.hide(); });
}

void CoupleMeal::pause() {
    // Handles are merged, not replaced: those of an earlier pause stay, and one returned twice is
    // kept once.
    for (const auto& h : dishTimers_.pauseAll())
        if (std::find(paused_.begin(), paused_.end(), h) == paused_.end()) paused_.push_back(h);
}

void CoupleMeal::resume() {
    dishTimers_.resume(paused_);
    paused_.clear();
}

void CoupleMeal::drop() {
    dishTimers_.cancelAll();
    // Emptied too, so that a later resume() is not given cancelled timers.
    paused_.clear();
}

} // namespace game::openterrace
