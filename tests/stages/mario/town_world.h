// The world of the town's tests: the stage test world with the mario scene and its road, and
// the player's moves as one call each: play from a retry up to the heroine's "run_start", wait
// until a moment of the run, tap a picture where it is now, take the umbrella, break the
// bridge, drop an item on a place of the road or of the screen.
#pragma once
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/mario/anim_layer.h"
#include "game/stages/mario/mario_scene.h"
#include "game/stages/mario/sky_layer.h"
#include "game/stages/mario/town.h"
#include "game/stages/mario/town_art.h"
#include "game/stages/mario/town_timings.h"
#include "support/stage_game.h"

#include <string>

namespace town_test {

namespace mario = game::mario;

constexpr double kFrame = 1000.0 / 60;
// The heroine's animations in the stage's skeleton data (ms).
constexpr double kStageStartToRun = 500;
constexpr double kFallLength = 3000, kFallStartAt = 1000;
constexpr double kGoToSkyLength = 1500;
constexpr double kKaburisouLength = 2000, kKaburuLength = 4000;
constexpr double kBougyoLength = 2000, kClimbLength = 2500;
constexpr double kRideLength = 3000, kDogRideLength = 8000;
constexpr double kIchirinshaLength = 4000, kHoppingLength = 5000;
constexpr double kChariLength = 3000, kBikeLength = 6000;
constexpr double kSkyLength = 2000, kSky3Length = 2000, kChakuchiLength = 3000;
constexpr double kPrologueLength = 6000;
constexpr double kPopupFadesOut = 300;

class World : public test::StageGame {
public:
    World() : StageGame("mario") {}

    mario::MarioScene* town() const { return sceneAs<mario::MarioScene>(); }
    mario::Town& road() const { return *town()->town(); }
    mario::RunState& state() const { return road().state; }

    // Virtual ms since the start of the world.
    double now() const { return static_cast<double>(host->clock().now()) / 1000; }
    double runAt = 0;  // when "run_start" fired
    double sinceRun() const { return now() - runAt; }

    bool running() const { return town()->visit()->timer(mario::timer::beforeBridge).has_value(); }
    // Play by a retry, up to the heroine's "run_start".
    void playRun() {
        retry();
        waitRun();
    }
    bool waitRun() {
        const bool ok = advanceUntil([this] { return running(); }, 2000);
        runAt = now();
        return ok;
    }
    // Until ms after "run_start".
    void until(double ms) {
        if (ms > sinceRun()) advance(ms - sinceRun());
    }
    eng::Ref<eng::DisplayObject> object(const std::string& key) const { return road().groups().object(key); }
    bool tapObject(const std::string& key) { return tapCentre(object(key)); }
    // The umbrella taken on the first screen, its popup closed.
    // The run stands still while the popup is open, so its moments come that much later (the
    // close's fade-out, 300 ms, runs on).
    bool takeUmbrella() {
        const double from = now();
        if (!tapObject(mario::key::kasa)) return false;
        const bool closed = closeItemPopup();
        runAt += now() - from - kPopupFadesOut;
        return closed;
    }
    // The clear road up to the landing beside the dog: the umbrella, the bridge, the lift, the
    // sky (the bird left alone unless takeCracker), the landing; returns once taps pass again.
    bool landBesideDog(bool takeCracker = false) {
        playRun();
        if (!takeUmbrella()) return false;
        until(6000);
        breakBridge();
        until(10800 + 500);
        if (!drop("kasa", onRoad(mario::kKanojoArea.x, mario::kKanojoArea.y))) return false;
        auto sky = town()->sky()->layer();
        if (!advanceUntil([&] { return sky->isVisible; }, 3000)) return false;
        if (takeCracker) {
            advance(9500);
            if (!tapCentre(town()->sky()->groups().object(mario::key::senbeiTori)) || !closeItemPopup()) return false;
        }
        if (!advanceUntil([&] { return road().layer()->isVisible; }, 30000)) return false;
        return advanceUntil([&] { return !town()->tapFilter()->isBlocking(); }, 5000);
    }
    void breakBridge() {
        for (int i = 0; i < 4; ++i) tapObject(mario::key::bridge);
    }
    int slotOf(const std::string& itemKey) const { return StageGame::slotOf(road().item(itemKey)); }
    // The item dragged to a screen point.
    bool drop(const std::string& itemKey, eng::Point to) {
        const int slot = slotOf(itemKey);
        return slot >= 0 && dragItem(slot, to);
    }
    // A road place (objectsLayer units) on screen now, the road's scroll only.
    eng::Point onRoad(double x, double y) const { return {x + road().objectsLayer()->x, y}; }
    double roadX() const { return road().objectsLayer()->x; }
    // What the skeleton under name plays now ("" none or stopped).
    std::string playing(const char* name) const {
        auto s = town()->skelo(name);
        if (!s || !s->isAnimationStarted()) return "";
        auto e = s->state().current(0);
        return e ? e->animationName() : "";
    }
    std::string heroine() const { return playing(mario::skel::kanojo); }
    bool ended(int n) const { return town()->ending() == n; }
    bool cleared() { return stage().stageData.value("cleared", false); }
    bool told(int n) { return n == 1 ? cleared() : stage().isUnlockedEnding(n); }
};

} // namespace town_test
