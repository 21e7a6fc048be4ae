// The world of the cliff's tests: the stage world with the cliff's scene and its stage layer,
// and the player's moves on the cliff: climb cycles waited for, a tap at a point of the cliff
// where the camera shows it now.
#pragma once
#include "game/stages/rock_climbing/rock_climbing_scene.h"
#include "game/stages/rock_climbing/stage_layer.h"
#include "support/stage_game.h"

namespace cliff_test {

constexpr double kFrame = 1000.0 / 60;
constexpr double kCycle = 1000;  // one climb cycle of the test skeleton
// The skeletons' lengths in the test art.
constexpr double kPrologue = 6000, kKotoriEnd = 4000, kHashigoEnd = 3000, kBoroEnd = 3000, kClearEnd = 8000;

class World : public test::StageGame {
public:
    World() : StageGame("rock_climbing") {
        // Downloaded before the first way in, as a player's stage list does.
        stage().downloadResource();
        advanceUntil([this] { return stage().isDownloaded(); }, 60000);
    }

    game::rock_climbing::RockClimbingScene* cliff() const {
        return sceneAs<game::rock_climbing::RockClimbingScene>();
    }
    game::rock_climbing::StageLayer& layer() const { return *cliff()->stage(); }
    int cycles() const { return layer().climb().counter(); }
    eng::Point camera() const { return {layer().layer()->x, layer().layer()->y}; }

    // Waits until cycle n has ended (and its camera move with it); false when it never comes.
    bool climbTo(int n) {
        if (!advanceUntil([this, n] { return cycles() >= n; }, (n + 3) * kCycle * 2)) return false;
        advance(400);
        return true;
    }
    // A tap at a point of the cliff, where the camera puts it on the screen now.
    void tapCliff(eng::Point p) { tap(p.x + layer().layer()->x, p.y + layer().layer()->y); }
};

} // namespace cliff_test
