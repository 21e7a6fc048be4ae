// The heroine and the boyfriend of the bee stage in play: she trembles by the flower bed, he
// hops from side to side with a puff of dust, and strikes a pose for every bee the player
// swats (left, top, right), going back to waiting when the pose's time is up. A bee from the
// top brings out the third flower for the length of its pose.
// Not here: the bees (bee_game), the flowers and items (stage_layer).
#pragma once
#include "game/stages/bee/bee_game.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"

#include <functional>
#include <string>

namespace game::bee {

class Cast {
public:
    static constexpr const char* kWander = "彼氏がウロチョロする";
    static constexpr const char* kTremble = "彼女が怯えている";
    static constexpr double kWanderEvery = 800, kTrembleEvery = 1000;

    // What a pose from the top does to the third flower: shows it while the pose lasts.
    struct FlowerThree {
        std::function<void()> show, hide;
    };

    Cast(kit::Motions& motions, const kit::ImageGroups& groups, FlowerThree flower);

    // Play's start poses and the two loops.
    void start();
    void cancelLoops();
    // The boyfriend's pose for a swat of a bee from side.
    void react(Side side);

    bool isAttacking() const { return isAttacking_; }
    // "left" or "right"; empty (counts as left) until he first moves.
    const std::string& position() const { return position_; }

private:
    struct Dust {
        std::string key;
        double x, y, xScale, drift;
        bool moving = false;
    };

    void backToWaiting();
    void wander();
    void tremble();
    void moveDust(Dust& dust);
    Dust& dustOf(const std::string& side);

    kit::Motions& m_;
    const kit::ImageGroups& groups_;
    FlowerThree flower_;
    Dust left_, right_;
    bool isAttacking_ = false;
    std::string position_;
};

} // namespace game::bee
