// The world of the bee tests: the stage world over the shell game with the bee scene, its
// garden and its bees, and a player who swats every bee on screen where it is now.
#pragma once
#include "game/models/ending.h"
#include "game/stages/bee/bee_scene.h"
#include "support/stage_game.h"

#include <functional>

namespace bee_test {

constexpr double kFrame = 1000.0 / 60;

class World : public test::StageGame {
public:
    static constexpr const char* kScene = "scenes.bee";

    World() : StageGame("bee") {}

    game::bee::BeeScene* scene() const { return sceneAs<game::bee::BeeScene>(); }
    game::bee::StageLayer& layer() const { return *scene()->stage(); }
    game::bee::BeeGame& bees() const { return layer().game(); }

    // The bees not swatted yet whose place lies on screen.
    std::vector<game::bee::BeePtr> liveBees() const {
        std::vector<game::bee::BeePtr> out;
        for (const auto& b : bees().bees()) {
            if (b->isKilled || b->leaved || !b->group.group()) continue;
            const auto p = placeOf(b->group.group());
            if (p.x >= 20 && p.x <= 620 && p.y >= 20 && p.y <= 1000) out.push_back(b);
        }
        return out;
    }
    // The game's clock in ms (a tap takes a frame too).
    double nowMs() const { return static_cast<double>(host->engine().now()) / 1000; }
    // One tap on each bee on screen, where it is.
    int swatLive() {
        int n = 0;
        for (const auto& b : liveBees()) {
            tap(placeOf(b->group.group()));
            ++n;
        }
        return n;
    }
    // ms of play, frame by frame, swatting every bee that comes on screen; stops as soon as
    // until holds (before that frame's swats).
    bool defend(double ms, const std::function<bool()>& until = {}) {
        const double end = nowMs() + ms;
        while (nowMs() < end) {
            if (until && until()) return true;
            swatLive();
            advance(kFrame);
        }
        return false;
    }
    // A flower of the bed tapped where it stands.
    void tapFlower(std::size_t i) { tap(placeOf(layer().groups().picture(layer().flowers()[i].key, layer().flowers()[i].picture))); }
    // Where the crown goes: the centre of the boyfriend's drop area.
    eng::Point boyfriendArea() const {
        return {320, layer().groups().picture("彼氏", "normal_1")->y - game::bee::StageLayer::kDropAbove};
    }
    // Slot i holds item, placed.
    bool itemSlotHolds(int i, eng::Ref<eng::Image> item) const {
        const auto& sl = scene()->itemList()->slots()[static_cast<std::size_t>(i)];
        return sl.isFilled && sl.item == item;
    }
    void seen(int n) { stage().endings.at(n)->setUnlockedForDebug(true); }
};

} // namespace bee_test
