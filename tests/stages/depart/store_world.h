// The world of the department store's tests: the stage test world with depart's scene and its
// floors, and the player's moves as one call each: play from a retry, change floor, look at a
// place of the first floor, tap a picture where the player sees it, take an item (its popup
// closed), give an item from the bar to a drop area.
#pragma once
#include "game/stages/depart/depart_scene.h"
#include "game/stages/depart/first_floor.h"
#include "game/stages/depart/floor_buttons.h"
#include "game/stages/depart/prologue_layer.h"
#include "game/stages/depart/second_floor.h"
#include "game/stages/depart/store_items.h"
#include "game/stages/depart/third_floor.h"
#include "support/ending_result.h"
#include "support/stage_game.h"

#include <string>

namespace store_test {

constexpr double kFrame = 1000.0 / 60;
// A change of floor: in, held, out.
constexpr double kFloorChange = 250 + 200 + 250 + 4 * kFrame;
// The lengths of the two skeletons of the fan ending in the stage's data.
constexpr double kMadoLength = 3000, kBaibaiLength = 4000;

class World : public test::StageGame {
public:
    World() : StageGame("depart") {}

    game::depart::DepartScene* store() const { return sceneAs<game::depart::DepartScene>(); }
    game::depart::FirstFloor& first() const { return *store()->firstFloor(); }
    game::depart::SecondFloor& second() const { return *store()->secondFloor(); }
    game::depart::ThirdFloor& third() const { return *store()->thirdFloor(); }
    game::depart::FloorButtons& buttons() const { return *store()->floorButtons(); }
    game::depart::HeatFlags& flags() const { return store()->successConditions(); }

    double now() const { return static_cast<double>(host->clock().now()) / 1000; }
    // Play by a retry, on the first floor.
    void open() {
        retry();
        advance(kSettle);
    }
    // The button of floor i (1 to 3) tapped and the change waited.
    void floor(int i) {
        tap(centreOf(buttons().button(i)));
        advance(kFloorChange);
    }
    // The first floor's view at x at once.
    void look(double x) { scrollTo(first().scrollView(), x, 0); }
    double scrollX() const { return first().scrollView()->getContentPosition().x; }
    // A picture of a group tapped where the player sees it.
    bool tapPicture(const game::kit::ImageGroups& g, const std::string& key, const std::string& name) {
        return tapCentre(g.picture(key, name));
    }
    // The item of a tap taken: the tap, then its popup closed.
    bool take(eng::Ref<eng::DisplayObject> target) {
        if (!tapCentre(target)) return false;
        return closeItemPopup();
    }
    int slotOf(const std::string& key) const {
        auto item = store()->items()->item(key);
        const auto& slots = store()->itemList()->slots();
        for (int i = 0; i < static_cast<int>(slots.size()); ++i)
            if (slots[i].item == item && slots[i].isFilled) return i;
        return -1;
    }
    // The item dragged from its slot to a content point.
    bool give(const std::string& key, eng::Point to) {
        const int slot = slotOf(key);
        return slot >= 0 && dragItem(slot, to);
    }
    bool ended(int n) const { return store()->ending() == n; }
    // The result of ending n opens `length` after `start`, not sooner, with its parameters,
    // and the model is told only after it opened.
    void expectResultAt(int n, double start, double length) {
        test::expectResultAfter(*this, n, length - (now() - start));
    }

    // A tap area (invisible) tapped at its centre, its item's popup closed.
    bool takeAt(eng::Ref<eng::DisplayObject> area) {
        tap(centreOf(area));
        return closeItemPopup();
    }
    // The first floor's ticket: the left curtain opened, then the ticket behind it.
    bool takeFirstTicket() {
        look(game::depart::FirstFloor::kStartX);
        if (!tapCentre(first().groups().object("カーテン左"))) return false;
        return takeAt(first().ticketArea());
    }
    bool takeSecondTicket() {
        floor(2);
        return takeAt(second().ticketArea());
    }
    bool takeThirdTicket() {
        floor(3);
        return takeAt(third().ticketArea());
    }
    // A ticket dropped on the stall (third floor shown), the draw waited out, the prize's popup
    // closed; the prize is in the bar.
    bool draw(const std::string& ticket, const std::string& prize) {
        if (!give(ticket, {200, 286})) return false;
        advance(game::depart::ThirdFloor::kLotteryLength + 4 * kFrame);
        return closeItemPopup() && slotOf(prize) >= 0;
    }
};

} // namespace store_test
