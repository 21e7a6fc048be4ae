// The world of the snow mountain's tests: the stage test world with the scene and its stage
// layer, and the player's moves as one call each: bring the view to a picture and tap it, take an
// item (its popup closed), drag an item onto a drop area, and the roads of the puzzle that the
// endings need (the ladder to the wall, the fire, the boiled water, the fish).
#pragma once
#include "game/stages/yukiyama/snow_layer.h"
#include "game/stages/yukiyama/yukiyama_scene.h"
#include "support/stage_game.h"

#include <string>

namespace snow_test {

constexpr double kFrame = 1000.0 / 60;
// The lengths of the skeletons' animations in the stage's data.
constexpr double kPrologue = 8000, kDig = 1500, kFade = 500, kHold = 100;
constexpr double kPour = 6000, kDanro = 7000, kOsiri = 5000, kSlide = 3000, kBear = 3000, kFish = 7500;
constexpr double kRoll1 = 3000, kRoll2 = 2000, kRoll3 = 3000;
constexpr double kInspect = 2000, kCannotReach = 1500, kLanded = 1500;

class World : public test::StageGame {
public:
    World() : StageGame("yukiyama") {}

    game::yukiyama::YukiyamaScene* snow() const { return sceneAs<game::yukiyama::YukiyamaScene>(); }
    game::yukiyama::SnowLayer& layer() const { return *snow()->stage(); }
    game::yukiyama::PuzzleState& state() const { return layer().state(); }

    // Play by a retry, settled (taps reach the mountain).
    void playSnow();
    // The view's content offset x at once; the offset now.
    void look(double x);
    double scrollX() const { return layer().scrollView()->getContentPosition().x; }
    // The view brought to the picture, and the picture tapped where the player sees it.
    bool tapSeen(const std::string& key, const std::string& name);
    bool tapArea(const std::string& name);
    // The same at the picture's place whatever shows there now.
    void tapAt(const std::string& key, const std::string& name);
    // A pick-up: the picture tapped, the item popup closed; false when no popup opened.
    bool take(const std::string& key, const std::string& name);
    int slotOf(const std::string& itemKey) const;
    int filledSlots() const;
    // The item dragged from its slot onto the area under name, the view brought there first.
    bool give(const std::string& itemKey, const std::string& area);
    bool shows(const std::string& key, const std::string& name) const;
    bool hidden(const std::string& key) const;
    bool tapsBlocked();

    // Roads of the puzzle.
    void ladderToWall();           // the lodge opened, the ladder taken and leaned on the wall
    void potOnBrazier();           // the pot taken off snowball 2 and put on the brazier
    void woodOnBrazier();
    void digPatch(int n);          // snow patch n dug by the dog
    void lightBrazier();           // wood in, the match dug up and dropped on it
    void ball(int n);              // snowball n taken and dropped into the pot
    void freeCoolerbox();          // three digs at the mound
    void catchFish();              // the box opened, the lake drilled, the fish caught
};

} // namespace snow_test
