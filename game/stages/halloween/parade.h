// The parade: a spawner that sends the costumed walkers of `manType` down the street one after
// another, each growing as it comes from the far end to the near edge, with its shadow, its own
// pictures, its drop area and its tap rectangle. A walker goes with its drop area when its walk
// ends, hidden or not.
// Not here: what a walker's tap or a drop on it does (walker_scenes, street_scenes).
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "game/modu/ex_image.h"
#include "game/stages/halloween/street_art.h"

#include <memory>
#include <string>
#include <vector>

namespace game::halloween {

class StageLayer;

// One walker on the street.
struct Walker {
    const WalkerType* type = nullptr;
    eng::Ref<eng::Group> group;  // `charaGroup`
    ExImage images;
    eng::Ref<eng::Rect> tapRect;
    eng::TimerHandle walk;  // its walk frames
};

class Parade {
public:
    static constexpr double kSpawnEvery = 2000, kWalkTime = 6000, kGrowTime = 2000, kFrameEvery = 400;
    static constexpr double kFromX = 320, kFromY = 370, kToY = 1200, kFromScale = 0.7;
    static constexpr double kTapWidth = 150, kTapHeight = 200, kDropSize = 200;

    Parade(StageLayer& layer, eng::Ref<eng::Group> walkerLayer);

    // The spawner starts: its first walker 2000 ms from now.
    void start();
    // Walker n of the spawner (n = 1, 2, ...): its manType entry and whether it heads left.
    static const WalkerType& typeOfTick(int n);
    static bool headsLeft(int n) { return n % 2 == 0; }
    // Spawns a walker (none for Dracula once the heroine has the candle).
    std::shared_ptr<Walker> createChara(const WalkerType& type, bool isLeft);
    // The walk frames of a walker: these two pictures, moved to its origin, under its name.
    void walkFrames(Walker& w, const std::string& a, const std::string& b);

    // The walkers on the street, oldest first.
    const std::vector<std::shared_ptr<Walker>>& walkers() const { return walkers_; }
    // The latest walker of that name on the street (null when none).
    std::shared_ptr<Walker> find(const std::string& name) const;
    int ticks() const { return ticks_; }

private:
    std::pair<std::string, std::string> walkPictures(const WalkerType& type) const;
    void leave(const std::shared_ptr<Walker>& w);

    StageLayer& layer_;
    eng::Ref<eng::Group> walkerLayer_;
    std::vector<std::shared_ptr<Walker>> walkers_;
    int ticks_ = 0;
};

} // namespace game::halloween
