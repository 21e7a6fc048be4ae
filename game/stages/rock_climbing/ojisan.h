// The man climbing beside the heroine with egg 2 in his pocket: every tick he changes his
// climbing pose and his pocket swings; every second tick, up to tick 34, his group (and egg 2's
// tap area in it) rises a little.
// Not here: taking the egg (cliff_taps).
#pragma once
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"

namespace game::rock_climbing {

class Ojisan {
public:
    static constexpr const char* kClimb = "クライマーの動き";
    static constexpr double kTickMs = 1500, kRise = 40, kRiseMs = 100;
    static constexpr int kLastRiseTick = 34;

    Ojisan(kit::Motions& m, const kit::ImageGroups& groups, const bool& hasEgg2);

    void climb();
    void pause();
    void resume();

private:
    void tick(int i);

    kit::Motions& m_;
    const kit::ImageGroups& groups_;
    const bool& hasEgg2_;
};

} // namespace game::rock_climbing
