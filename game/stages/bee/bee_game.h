// The bees of the bee stage: the lists of their spawns, the waves, each bee's flight at the
// heroine, its wing beat, its swat and fly-off, and the bees sent back at an ending. A first list
// of nine flies slowly; every swat of a list's last bee starts the rush list again as the next
// wave, faster each time. The first bee to reach the heroine loses the game, once.
// The spawn timers are the game's own table (the pause protocol pauses them alone); each bee's
// wing beat is a timer of the visit's table under the bee's own key and goes with its bee.
// Not here: the boyfriend's poses (stage_layer), the endings.
#pragma once
#include "engine/anim/tweens.h"
#include "engine/core/geometry.h"
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "game/modu/ex_image.h"
#include "game/modu/timer_table.h"
#include "game/stages/kit/motions.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace game::bee {

enum class Side { Left, Right, Center };

// One bee of a spawn list: after delay ms counted from the previous entry's spawn.
struct SpawnEntry {
    Side side;
    double delay;
};
std::span<const SpawnEntry> firstList();
std::span<const SpawnEntry> rushList();

// The flight of a list's bees: the first list (wave 0) 3000 ms, wave n 3000 - 300 n, and 500
// where that comes to 0 or less.
double flightTime(int wave);

// Where a side's bees start.
eng::Point startPoint(Side side);

struct Bee {
    int id = 0;
    Side side = Side::Left;
    bool last = false;  // its list's last entry
    ExImage group;
    eng::Ref<eng::Rect> tapArea;
    bool isKilled = false, leaved = false, isAttacking = false;
    int channel = 0;  // its fly sound
    eng::TweenHandle flight;
    std::string wingBeat;  // its timer's key
};
using BeePtr = std::shared_ptr<Bee>;

class BeeGame {
public:
    static constexpr double kWingBeat = 50, kWingDrop = 6, kTapSize = 100;
    static constexpr double kFlyOff = 700, kReturn = 800;
    static constexpr double kEffectHold = 300, kEffectFade = 150;
    static constexpr const char* kSpawnTimer = "蜂が飛んでくる";

    struct Hooks {
        std::function<void(Side)> swatted;  // the boyfriend's reaction
        std::function<void()> lost;         // the first arrival
    };

    // Bees fly in layer at target.
    BeeGame(StageVisit& visit, eng::Ref<eng::Group> layer, eng::Point target, Hooks hooks);

    // The first list, now.
    void start();
    // `stopGame`: every tween of the scene's tag stops where it is, no more spawns.
    void stop();
    // Every bee back to its start point, its wing beat stopping there.
    void sendBack();
    // After a loss: the bees that reached her hidden, the others sent back.
    void settleLoss();

    TimerTable& gameTimers() { return gameTimers_; }
    const std::vector<BeePtr>& bees() const { return bees_; }
    int wave() const { return wave_; }
    bool isLost() const { return lost_; }

private:
    void runList(std::span<const SpawnEntry> list, std::size_t i, double flight);
    void spawn(const SpawnEntry& e, bool last, double flight);
    void arrive(const BeePtr& bee);
    void swat(const BeePtr& bee, eng::Point at);
    void hitEffect(eng::Point at);
    void flyOff(const BeePtr& bee);
    void sendBack(const BeePtr& bee);
    void remove(const BeePtr& bee);
    void nextWave();

    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
    eng::Point target_;
    Hooks hooks_;
    TimerTable gameTimers_;
    std::vector<BeePtr> bees_;
    int wave_ = 0, nextId_ = 0;
    bool lost_ = false;
};

} // namespace game::bee
