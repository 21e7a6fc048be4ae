/*
 * Builds the house moves out of the stage world's taps, drags and scrolls, reading positions from
 * the live layer at each call, so a move acts on the view as it stands and some must scroll or
 * wait first.
 */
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
    // True means only that a tap was sent, not that the house answered it.
    if (it == areas.end() || !it->second.rect) return false;
    tap(centreOf(it->second.rect));  // an area is transparent: where it lies, not what shows
    return true;
}

// The offset is the centre minus the content height, so content at CENTER_Y itself needs offset 0.
void World::look(double contentY) { scrollTo(layer().scrollView(), 0, CENTER_Y - contentY); }

void World::atFloor() { scrollTo(layer().scrollView(), 0, kFloorOffset); }

double World::offsetY() const { return layer().scrollView()->getContentPosition().y; }

bool World::pickUp(const std::string& area) {
    if (!tapArea(area)) return false;
    return closeItemPopup();
}

int World::slotOf(const std::string& itemKey) const {
    const auto item = layer().items().at(itemKey);
    const auto& slots = house()->itemList()->slots();
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].item == item) return static_cast<int>(i);
    return -1;
}

bool World::give(const std::string& itemKey, const std::string& key, const std::string& name) {
    return dragItem(slotOf(itemKey), layer().picture(key, name));
}

// Results are dropped here; a failed step shows in the caller's later checks.
void World::holdHammer() {
    pickUp("tonkachi");
    give("tonkachi", key::kanojo, "normal_1");
}

void World::feedDog() {
    tapArea("hashiraShippaiTana");  // the shelf opens, the dog food in it
    pickUp("dogfoodArea");
    give("dogfood", key::esaBako, "normal");
    advance(1400 + 2 * kFrame);
}

void World::dropRocket() {
    // The view must reach the rocket before the tap, and return to the floor afterwards for the
    // match.
    look(layer().picture(key::fallingHanabi, "kareshi_hanabi")->y);
    tapArea("hanabi");
    advance(2000 + 2 * kFrame);
    atFloor();
}

double World::crackScale() const { return layer().picture(key::poster, "hibi")->xScale; }

} // namespace house_test
