#include "house_world.h"

#include "game/views/item_list_view.h"

namespace house_test {

using namespace game::kareshi_sagasu;

void World::playHouse() {
    play();
    advance(kSettle);
    skipPrologue(kHandOver);
}

bool World::tapArea(const std::string& key) {
    auto& areas = layer().tapAreas();
    auto it = areas.find(key);
    if (it == areas.end() || !it->second.rect) return false;
    tap(centreOf(it->second.rect));  // an area is transparent: where it lies, not what shows
    return true;
}

void World::look(double contentY) { scrollTo(layer().scrollView(), 0, CENTER_Y - contentY); }

void World::atFloor() { scrollTo(layer().scrollView(), 0, kFloorOffset); }

double World::offsetY() const { return layer().scrollView()->getContentPosition().y; }

bool World::pickUp(const std::string& area) {
    if (!tapArea(area)) return false;
    return closeItemPopup();
}

bool World::give(int slot, const std::string& key, const std::string& name) {
    return dragItem(slot, layer().picture(key, name));
}

void World::holdHammer() {
    pickUp("tonkachi");
    give(0, key::kanojo, "normal_1");
}

void World::feedDog() {
    const auto* bar = house()->itemList();
    int slot = 0;
    while (slot < game::ItemListView::kSlots && bar->slots()[static_cast<std::size_t>(slot)].item) ++slot;
    tapArea("hashiraShippaiTana");  // the shelf opens, the dog food in it
    pickUp("dogfoodArea");
    give(slot, key::esaBako, "normal");
    advance(1400 + 2 * kFrame);
}

void World::dropRocket() {
    look(layer().picture(key::fallingHanabi, "kareshi_hanabi")->y);
    tapArea("hanabi");
    advance(2000 + 2 * kFrame);
    atFloor();
}

double World::crackScale() const { return layer().picture(key::poster, "hibi")->xScale; }

} // namespace house_test
