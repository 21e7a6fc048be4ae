// The world of the park's tests: the stage test world with the park's scene and stage layer,
// and the player's moves as one call each: play from a retry past the entrance, bring the view
// to a place, tap a tap area where the player sees it, take an item (its popup closed), drag an
// item onto a drop area.
#pragma once
#include "game/stages/ribbon/prologue_layer.h"
#include "game/stages/ribbon/ribbon_scene.h"
#include "game/stages/ribbon/stage_layer.h"
#include "support/stage_game.h"

#include <string>

namespace park_test {

constexpr double kFrame = 1000.0 / 60;
// Touches are blocked from the start of play until 500 ms after the 2000 ms run-in.
constexpr double kEntrance = 2500;
// The lengths of the endings' animations in the stage's skeleton data.
constexpr double kSuccessLength = 12000, kBossLength = 8000, kHatiLength = 10000;

class World : public test::StageGame {
public:
    World() : StageGame("ribbon") {}

    game::ribbon::RibbonScene* park() const { return sceneAs<game::ribbon::RibbonScene>(); }
    game::ribbon::StageLayer& layer() const { return *park()->stage(); }

    // Virtual ms since the start of the run.
    double now() const { return static_cast<double>(host->clock().now()) / 1000; }
    // Play by a retry; returns once the entrance lets touches through (2500 ms of play).
    void playPark() {
        retry();
        advance(kEntrance + 2 * kFrame);
    }
    // The view's content at x at once.
    void look(double x) { scrollTo(layer().scrollView(), x, 0); }
    double scrollX() const { return layer().scrollView()->getContentPosition().x; }
    // The tap area under key tapped at its centre where it lies now.
    void tapArea(const std::string& key) { tap(centreOf(layer().tapArea(key))); }
    // The item of a tap area taken (the view brought to viewX first), its popup closed.
    bool take(const std::string& area, double viewX) {
        look(viewX);
        tapArea(area);
        return closeItemPopup();
    }
    int slotOf(const std::string& itemKey) const {
        auto item = layer().item(itemKey);
        const auto& slots = park()->itemList()->slots();
        for (int i = 0; i < static_cast<int>(slots.size()); ++i)
            if (slots[i].item == item && slots[i].isFilled) return i;
        return -1;
    }
    // The item dragged from its slot onto the drop area under viewKey, where it lies now.
    bool give(const std::string& itemKey, const std::string& viewKey) {
        const int slot = slotOf(itemKey);
        if (slot < 0) return false;
        return dragItem(slot, centreOf(park()->views().at(viewKey)));
    }
    // The three flowers picked and the crown in the bar (the first flower in its first window).
    bool makeCrown() {
        if (!take("flower1", -640) || !take("flower2", -640) || !take("flower3", -640)) return false;
        return slotOf("kanmuri") >= 0;
    }
    // The crown handed to the girl and the ribbon back in the bar.
    bool getRibbon() {
        look(-640);
        if (!give("kanmuri", "successKanmuri")) return false;
        advance(3000 + 2 * kFrame);
        return closeItemPopup() && slotOf("ribbon") >= 0;
    }
    bool ended(int n) const { return park()->ending() == n; }
};

} // namespace park_test
