// The world of the house's tests: the stage test world with the house's scene and stage layer,
// and the player's moves of the house as one call each: pick up an item, give it to its place,
// bring the view to a content height, tap a tap area where the player sees it.
#pragma once
#include "game/stages/kareshi_sagasu/kareshi_sagasu_scene.h"
#include "game/stages/kareshi_sagasu/stage_layer.h"
#include "support/stage_game.h"

#include <string>

namespace house_test {

constexpr double kFrame = 1000.0 / 60;
// The prologue's hand-over: the black in (500 ms), held (1000 ms) and out (500 ms).
constexpr double kHandOver = 2000 + 2 * kFrame;

class World : public test::StageGame {
public:
    World() : StageGame("kareshi_sagasu") {}

    game::kareshi_sagasu::KareshiSagasuScene* house() const {
        return sceneAs<game::kareshi_sagasu::KareshiSagasuScene>();
    }
    game::kareshi_sagasu::StageLayer& layer() const { return *house()->stage(); }
    game::kareshi_sagasu::HouseFlags& flags() const { return layer().flags(); }

    // Play from the start, the prologue skipped (taps reach the house afterwards).
    void playHouse();
    // The tap area under key tapped at its centre, where the player sees it now.
    bool tapArea(const std::string& key);
    // The content height y brought to the screen's centre (the view's offset set at once).
    void look(double contentY);
    double offsetY() const;
    // The view back on the bottom floor at once.
    void atFloor();
    // The item of this tap area picked up (its popup closed): the hammer, the match, the dog food.
    bool pickUp(const std::string& area);
    // The item under itemKey ("match", "tonkachi", "dogfood") dragged from its slot onto the
    // picture name of the group key; false when it is in no slot.
    bool give(const std::string& itemKey, const std::string& key, const std::string& name);
    int slotOf(const std::string& itemKey) const;

    // The hammer given to the heroine: ready to strike.
    void holdHammer();
    // The dog food found in the shelf and put into the bowl, then the dog eating.
    void feedDog();
    // The rocket tapped (the view brought up to it) and its fall waited for.
    void dropRocket();
    // Waits until pred or ms pass; a frame at a time.
    bool waitFor(const std::function<bool()>& pred, double ms) { return advanceUntil(pred, ms); }

    // The scale of the crack behind the poster.
    double crackScale() const;
};

} // namespace house_test
