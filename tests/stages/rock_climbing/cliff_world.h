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

    // Play by a retry, the scene change's blocker gone.
    void start() {
        retry();
        advance(kSettle);
    }
    // Waits until cycle n has ended (and its camera move with it); false when it never comes.
    bool climbTo(int n) {
        if (!advanceUntil([this, n] { return cycles() >= n; }, (n + 3) * kCycle * 2)) return false;
        advance(400);
        return true;
    }
    // A tap at a point of the cliff, where the camera puts it on the screen now.
    void tapCliff(eng::Point p) { tap(p.x + layer().layer()->x, p.y + layer().layer()->y); }
    // A tap area tapped where it lies now; false when it is off the screen.
    bool tapArea(const char* key) { return tapCentre(layer().tapArea(key)); }
    // The slot that holds the item under key; -1 when none.
    int slotOf(const char* key) const {
        const auto& slots = cliff()->itemList()->slots();
        for (int i = 0; i < static_cast<int>(slots.size()); ++i)
            if (slots[i].isFilled && slots[i].item == layer().item(key)) return i;
        return -1;
    }
    // The item under key dragged onto a point of the cliff, where the camera shows it now.
    bool give(const char* key, eng::Point onCliff) {
        const int slot = slotOf(key);
        if (slot < 0) return false;
        // A quick drag: the camera moves on beneath it between cycles.
        return dragItem(slot, eng::Point{onCliff.x + layer().layer()->x, onCliff.y + layer().layer()->y}, 50);
    }
    // Taken by a tap on its area, the item popup closed.
    bool take(const char* area) { return tapArea(area) && closeItemPopup(); }

    // The woodpecker pecked three times and gone; the insect out.
    bool freeInsect() {
        for (int i = 0; i < 3; ++i) {
            if (!tapArea("kitutuki")) return false;
            advance(1700);
        }
        advance(4300);
        return layer().appear;
    }
    // The chick fed with the insect before cycle 7 (the chick on the screen from cycle 3).
    bool feedChick() {
        if (!freeInsect() || !take("mushi")) return false;
        if (!advanceUntil([this] { return cycles() >= 3; }, 10000)) return false;
        advance(400);
        if (!give("mushi", kChick)) return false;
        advance(3700);  // the camera back where it was
        return layer().manpuku;
    }

    static constexpr eng::Point kChick{480, 3300}, kNest{950, 1000}, kEgg3{110, 3400};
};

} // namespace cliff_test
