/*
 * Runs a climbing figure from one repeating timer: climb() starts it, each firing goes to tick(),
 * and pause() and resume() reach it by the same key.
 */
#include "game/stages/rock_climbing/ojisan.h"

namespace game::rock_climbing {

using Names = std::vector<std::string>;

Ojisan::Ojisan(kit::Motions& m, const kit::ImageGroups& groups, const bool& hasEgg2)
    : m_(m), groups_(groups), hasEgg2_(hasEgg2) {}

void Ojisan::climb() {
    m_.every(kClimb, kTickMs, [this](int i) { tick(i); });
}

void Ojisan::tick(int i) {
    // Tick 1 gives pose 2, tick 3 pose 4 and tick 4 pose 1 again.
    const int pose = i % 4 + 1;
    static const Names kPoses{"noboru_1", "noboru_2", "noboru_3", "noboru_4"};
    groups_.group("おじさん").show(kPoses[pose - 1]);
    if (pose <= 2) groups_.show("卵2", "tamago2_pocket_left");
    else groups_.show("卵2", "tamago2_pocket_right");
    // Comes after the shows above, which would bring a taken egg back.
    if (hasEgg2_) groups_.group("卵2").hide();
    if (i % 2 == 0 && i <= kLastRiseTick) {
        auto g = groups_.group("おじさん_グループ").group();
        m_.to(g, {.y = g->y - kRise, .time = kRiseMs});
    }
}

void Ojisan::pause() { m_.pauseTimer(kClimb); }
void Ojisan::resume() { m_.resumeTimer(kClimb); }

} // namespace game::rock_climbing
