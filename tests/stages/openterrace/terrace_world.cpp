/*
 * Turns the player's moves on the terrace into single calls for the tests. Scrolling underlies
 * them: a picture is brought into view, tapped where it then lies, and its menu taken into the
 * item bar or dragged from there onto the chef. The state queries read the layer without advancing
 * the clock.
 */
#include "terrace_world.h"

#include <algorithm>

#include "game/stages/openterrace/terrace_art.h"
#include "game/stages/openterrace/terrace_menus.h"
#include "game/views/item_list_view.h"

namespace terrace_test {

void World::playTerrace() {
    play();
    // The two extra frames let steps due exactly at the prologue's end run before the caller acts.
    advance(kSettle + kPrologue + 2 * kFrame);
}

bool World::tapArea(const std::string& name) {
    auto rect = layer().tapArea(name);
    if (!rect) return false;
    tap(centreOf(rect));  // an area is transparent: where it lies, not what shows
    return true;
}

void World::look(double x, double y) { scrollTo(layer().scrollView(), x, y); }

bool World::shows(const std::string& key, const std::string& name) const {
    auto pic = layer().picture(key, name);
    return layer().group(key).group()->isVisible && pic && pic->isVisible;
}

bool World::hidden(const std::string& key) const {
    auto& g = layer().group(key);
    if (!g.group()->isVisible) return true;
    // A visible group still counts as hidden while each of its pictures is missing or invisible.
    for (const auto& name : g.imageNames())
        if (g[name] && g[name]->isVisible) return false;
    return true;
}

void World::lookAt(const std::string& key, const std::string& name) {
    using namespace game::openterrace;
    auto pic = layer().picture(key, name);
    // Offsets run from -W or -H up to 0: a picture 100 right of centre gives -100, one left of
    // centre would give a positive offset and is held at 0.
    look(std::clamp(CENTER_X - pic->x, -W, 0.0), std::clamp(CENTER_Y - pic->y, -H, 0.0));
}

bool World::tapSeen(const std::string& key, const std::string& name) {
    lookAt(key, name);
    return tapCentre(layer().picture(key, name));
}

bool World::takeMenu(const std::string& key, const std::string& picture) {
    if (!tapSeen(key, picture)) return false;
    return closeItemPopup();
}

int World::slotOf(const std::string& itemKey) const {
    const auto item = layer().menus().item(itemKey);
    const auto& slots = terraceScene()->itemList()->slots();
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].item == item) return static_cast<int>(i);
    return -1;
}

bool World::giveChef(const std::string& itemKey) {
    // The drop lands on the chef's picture, so the view must reach him before the drag.
    lookAt(game::openterrace::key::chef, "normal");
    return dragItem(slotOf(itemKey), layer().picture(game::openterrace::key::chef, "normal"));
}

void World::armSpring() {
    using namespace game::openterrace;
    tapSeen(key::hako, "hako");
    advance(600);
    takeMenu(key::dogMenu, "menu_dog");
    giveChef("dogMenu");
    advance(kDogMealTapsPass + 2 * kFrame);
}

} // namespace terrace_test
