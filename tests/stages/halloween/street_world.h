// The world of the street's tests: the stage test world with the halloween scene and its stage
// layer, and the player's moves as one call each: play from a retry, wait for a walker of the
// parade (the spawner's live ticks decide when), tap it where it walks, take an item with its
// popup closed, drag an item onto a walker or a fixed drop area.
#pragma once
#include "game/stages/halloween/halloween_scene.h"
#include "game/stages/halloween/parade.h"
#include "game/stages/halloween/prologue_layer.h"
#include "game/stages/halloween/stage_layer.h"
#include "support/stage_game.h"

#include <memory>
#include <string>

namespace street_test {

constexpr double kFrame = 1000.0 / 60;
// The lengths of the skeletons' animations in the stage's data.
constexpr double kPrologueLength = 6000, kZombieLength = 8000;
// A scene's zoom back out (500 ms) and a few frames.
constexpr double kZoomOut = 600;

namespace hw = game::halloween;

class World : public test::StageGame {
public:
    World() : StageGame("halloween") {}

    hw::HalloweenScene* street() const { return sceneAs<hw::HalloweenScene>(); }
    hw::StageLayer& layer() const { return *street()->stage(); }
    hw::Parade& parade() const { return layer().parade(); }
    hw::Flags& flags() const { return layer().flags; }

    // Virtual ms since the start of the run.
    double now() const { return static_cast<double>(host->clock().now()) / 1000; }
    // Play by a retry; returns once the scene change's blocker has gone (the parade's first
    // walker comes 2000 ms after the start).
    void playStreet() {
        retry();
        advance(kSettle);
    }
    // Until a walker of that name has walked ms into the street; null when none comes in 40 s.
    std::shared_ptr<hw::Walker> waitFor(const std::string& name, double ms = 300) {
        std::shared_ptr<hw::Walker> w;
        advanceUntil([&] { return (w = parade().find(name)) != nullptr; }, 40000);
        if (w) advance(ms);
        return w;
    }
    // The walker's tap rectangle tapped where it walks now.
    bool tapWalker(const std::shared_ptr<hw::Walker>& w) {
        if (!w || !w->group.alive()) return false;
        tap(centreOf(w->tapRect));
        return true;
    }
    bool tapNext(const std::string& name, double ms = 300) { return tapWalker(waitFor(name, ms)); }
    int slotOf(const std::string& itemKey) const {
        auto item = layer().item(itemKey);
        const auto& slots = street()->itemList()->slots();
        for (int i = 0; i < static_cast<int>(slots.size()); ++i)
            if (slots[i].item == item && slots[i].isFilled) return i;
        return -1;
    }
    bool give(const std::string& itemKey, eng::Point to) {
        const int slot = slotOf(itemKey);
        return slot >= 0 && dragItem(slot, to);
    }
    // The item dragged onto a walker where it walks now.
    bool giveTo(const std::string& itemKey, const std::shared_ptr<hw::Walker>& w) {
        return w && w->group.alive() && give(itemKey, placeOf(w->group));
    }
    bool ended(int n) const { return street()->ending() == n; }
    // A picture of the street tapped where it is now.
    bool tapPicture(const char* key, const char* name) { return tapCentre(layer().picture(key, name)); }
    bool tapResident() { return tapPicture(hw::key::juunin, "okan_normal_1"); }

    // The roads to the items: a scene played to its end with the item's popup closed.
    bool takeKey() { return tapNext(hw::key::monster) && (advance(1500 + kFrame), closeItemPopup()); }
    bool takeAxe() { return tapNext(hw::key::jason) && (advance(1500 + kFrame), closeItemPopup()); }
    bool takeGarlic() {
        if (!takeAxe() || !give("ax", {22, 788})) return false;
        advance(3000 + 2 * kFrame);
        return tapCentre(layer().picture(hw::key::ninniku, "ninniku")) && closeItemPopup();
    }
    // The road to the lit candle, as ending 1 goes: the witch's spell, the resident's candy, the
    // candy on the middle-aged man, his cross, the cross on Dracula, the match girl.
    bool takeLitCandle() {
        if (!tapNext(hw::key::majo)) return false;
        advance(6700 + kZoomOut);
        if (!flags().isWitch || !tapResident()) return false;
        advance(5000 + 2 * kFrame);
        if (!closeItemPopup() || !giveTo("ame", waitFor(hw::key::ossan))) return false;
        advance(8000 + kZoomOut);
        if (!tapNext(hw::key::ossan) || !closeItemPopup()) return false;
        if (!giveTo("juujika", waitFor(hw::key::dracula))) return false;
        advance(6000 + 2 * kFrame);
        if (!closeItemPopup() || !tapNext(hw::key::matchGirl)) return false;
        advance(2000 + 2 * kFrame);
        return closeItemPopup() && slotOf("fireRousoku") >= 0;
    }
};

} // namespace street_test
