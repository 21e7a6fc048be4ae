/*
 * Creates the stage's item pictures, ties them to their drop targets and carries out what a drop
 * does. The pictures start hidden on the front layer, and give() hands them to the item bar. A
 * drop comes back through dropped() with its act from rows(); it checks the floor, sets flags,
 * empties the bar slot and starts the floor's scene. A ticket goes on to draw(), which hands its
 * prize back through give(). All three floors must exist before the constructor runs, since it
 * reads their areas.
 */
#include "game/stages/depart/store_items.h"

#include "game/app.h"
#include "game/modu/positions.h"
#include "game/stages/depart/depart_scene.h"
#include "game/stages/depart/first_floor.h"
#include "game/stages/depart/second_floor.h"
#include "game/stages/depart/third_floor.h"
#include "game/stages/kit/drop_table.h"

#include <array>

namespace game::depart {

namespace {

enum Act { Lottery = 1, Macho, Gekikara, Hamu, Uwagi, Scarf };

using kit::ItemSpec;
const ItemSpec kItems[] = {
    {"ticket1", "item/ticket.png"}, {"ticket2", "item/ticket.png"}, {"ticket3", "item/ticket.png"},
    {"danberu", "item/danberu.png"}, {"gekikara", "item/gekikara.png"}, {"hamu", "item/hamu.png"},
    {"uwagi", "item/uwagi.png"}, {"scarf", "item/scarf.png"},
};

const std::array<kit::DropRow, 8>& rows() {
    static const std::array<kit::DropRow, 8> r = {{
        {"ticket1", "yataiArea", Lottery},
        {"ticket2", "yataiArea", Lottery},
        {"ticket3", "yataiArea", Lottery},
        {"danberu", "macho", Macho},
        {"gekikara", "odebu", Gekikara},
        {"hamu", "odebu", Hamu},
        {"uwagi", "kareshi", Uwagi},
        {"scarf", "kareshi", Scarf},
    }};
    return r;
}

const char* const kKeihins[] = {"danberu", "gekikara", "hamu"};

} // namespace

// n counts from 1 while the table counts from 0: draw 1 reads kKeihins[0], the dumbbell, and draw
// 3 reads the ham.
std::string prizeOfDraw(int n) { return n >= 1 && n <= 3 ? kKeihins[n - 1] : ""; }

StoreItems::StoreItems(DepartScene& scene, StageVisit& visit) : scene_(scene) {
    for (const auto& spec : kItems) {
        auto pic = newItemImage(scene.frontLayer(), spec.picture);
        pic->isVisible = false;
        pic->name = spec.key;
        items_[spec.key] = pic;
    }
    drops_ = std::make_unique<kit::Drops>(visit, rows(), [this](int act, eng::Ref<eng::Image> item) {
        return dropped(act, item);
    });
    auto* first = scene.firstFloor();
    // The first floor scrolls, so its area is paired with the scroll view; the other targets are
    // plain areas.
    drops_->addTarget("kareshi", kit::DropTarget(first->kareshiArea(), kit::PointSpace::lessScroll(first->scrollView())));
    drops_->addTarget("macho", kit::DropTarget(scene.secondFloor()->machoArea()));
    drops_->addTarget("yataiArea", kit::DropTarget(scene.thirdFloor()->yataiArea()));
    drops_->addTarget("odebu", kit::DropTarget(scene.thirdFloor()->odebuArea()));
    for (const auto& spec : kItems) drops_->watch(spec.key, items_[spec.key]);
}

// Without an item bar nothing is given and then does not run.
void StoreItems::give(const std::string& key, std::function<void()> then) {
    if (auto* bar = scene_.itemList()) bar->setItem(items_.at(key), false, std::move(then));
}

void StoreItems::leaveBar(const eng::Ref<eng::Image>& item) {
    if (auto* bar = scene_.itemList()) bar->removeItem(item);
}

// Each item is taken only while the floor of its target is shown.
bool StoreItems::dropped(int act, const eng::Ref<eng::Image>& item) {
    auto* first = scene_.firstFloor();
    auto* second = scene_.secondFloor();
    auto* third = scene_.thirdFloor();
    auto& flags = scene_.successConditions();
    switch (act) {
    case Lottery:
        // The floor check comes before any change, so a refused drop leaves flags and bar as they
        // were.
        if (!third->layer()->isVisible) return false;
        draw(item);
        return true;
    case Macho:
        if (!second->layer()->isVisible) return false;
        flags.hasMacho = true;
        leaveBar(item);
        second->showMachoKintore();
        return true;
    case Gekikara:
        // Once the ham has won him over the snack is refused, so ending 4 can't start from here.
        if (!third->layer()->isVisible || flags.hasOdebu) return false;
        leaveBar(item);
        scene_.finishEnding(4);
        return true;
    case Hamu:
        if (!third->layer()->isVisible) return false;
        flags.hasOdebu = true;
        leaveBar(item);
        third->showOdebuEatHamu();
        return true;
    case Uwagi:
    case Scarf:
        if (!first->layer()->isVisible) return false;
        first->scrollTo(0, 50);
        (act == Uwagi ? flags.isUwagiUsed : flags.isScarfUsed) = true;
        leaveBar(item);
        act == Uwagi ? first->wearUwagi() : first->wearScarf();
        return true;
    default: return false;
    }
}

void StoreItems::draw(const eng::Ref<eng::Image>& ticket) {
    // The draw is counted and its prize fixed before the show plays. A fourth draw would still
    // play the show but give nothing.
    const std::string prize = prizeOfDraw(scene_.thirdFloor()->draw());
    leaveBar(ticket);
    // The prize is captured by value because the callback runs in the show's last step, after this
    // method has returned.
    scene_.thirdFloor()->showHukubiki([this, prize] {
        if (!prize.empty()) give(prize);
    });
}

} // namespace game::depart
