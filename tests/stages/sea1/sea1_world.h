// The world of the sea1 tests: the stage world over the shell game with sea1's scene and its
// layers, entered straight (the stage belongs to the second group), with the chase's own
// moves: the fisherman tapped where he walks now, the rod given to the heroine.
#pragma once
#include "game/models/tutorial.h"
#include "game/stages/sea1/sea1_scene.h"
#include "support/stage_game.h"

namespace sea1_test {

constexpr double kFrame = 1000.0 / 60;
// The hit areas, in screen coordinates.
constexpr eng::Point kKareshi{520, 488}, kKanojo{150, 488};

class World : public test::StageGame {
public:
    static constexpr const char* kScene = "scenes.sea1";

    World() : StageGame("sea1") {}

    game::sea1::Sea1Scene* scene() const { return sceneAs<game::sea1::Sea1Scene>(); }
    game::sea1::StageLayer& layer() const { return *scene()->stage(); }

    // The chase by a retry, with the survey tutorial seen before; returns in the frame that
    // started it (the limit counts from there).
    void chase() {
        stage().tutorial.clear("survey");
        retry();
    }
    // Virtual ms since the start of the run.
    double now() const { return static_cast<double>(host->clock().now()) / 1000; }

    // Waits until the fisherman walks on the screen and taps him; true when the item popup
    // opened with the rod.
    bool tapFisherman() {
        auto walker = layer().group("釣りおじさん").group();
        if (!advanceUntil([walker] { return walker && walker->x <= 0; }, 15000)) return false;
        return tapCentre(walker);
    }
    // The rod taken from the fisherman, its popup and the item tutorial closed, in slot 0.
    bool takeRod() {
        if (!tapFisherman() || !closeItemPopup()) return false;
        closeTutorial();
        return scene()->itemList()->slots()[0].isFilled;
    }
    bool giveRod() { return dragItem(0, kKanojo); }
};

} // namespace sea1_test
