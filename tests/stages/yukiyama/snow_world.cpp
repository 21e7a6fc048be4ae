/*
 * Plays the snow mountain stage by taps and drags, as a player would. A move looks up its picture
 * or area in the layer, scrolls the view towards it and then acts on its centre. The puzzle roads
 * chain such moves and advance the game's time between them wherever an animation has to end
 * first. They drop the moves' results, so a test has to check the state a road leaves.
 */
#include "snow_world.h"

#include "game/stages/yukiyama/snow_art.h"
#include "game/views/item_list_view.h"

#include <algorithm>

namespace snow_test {

using namespace game::yukiyama;

void World::playSnow() {
    retry();
    advance(kSettle);
}

void World::look(double x) { scrollTo(layer().scrollView(), x, 0); }

bool World::tapSeen(const std::string& key, const std::string& name) {
    auto pic = layer().picture(key, name);
    // The picture must exist, since its x is read at once. Scrolling right makes the offset
    // negative: a picture 100 to the right of CENTER_X asks for -100, while one to the left of it
    // would need a positive offset and gets 0.
    look(std::clamp(CENTER_X - pic->x, -2 * W, 0.0));
    return tapCentre(pic);
}

void World::tapAt(const std::string& key, const std::string& name) {
    auto pic = layer().picture(key, name);
    look(std::clamp(CENTER_X - pic->x, -2 * W, 0.0));
    tap(centreOf(pic));
}

bool World::tapArea(const std::string& name) {
    auto rect = layer().area(name);
    look(std::clamp(CENTER_X - rect->x, -2 * W, 0.0));
    tap(centreOf(rect));
    return true;
}

bool World::take(const std::string& key, const std::string& name) {
    if (!tapSeen(key, name)) return false;
    return closeItemPopup();
}

// The slot must hold the item and be filled as well, otherwise the result is -1. give relies on
// this to return false before it moves the view.
int World::slotOf(const std::string& itemKey) const {
    auto item = layer().item(itemKey);
    const auto& slots = snow()->itemList()->slots();
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (slots[i].item == item && slots[i].isFilled) return i;
    return -1;
}

int World::filledSlots() const {
    const auto& slots = snow()->itemList()->slots();
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const auto& s) { return s.isFilled; }));
}

bool World::give(const std::string& itemKey, const std::string& area) {
    const int slot = slotOf(itemKey);
    if (slot < 0) return false;
    auto rect = layer().area(area);
    look(std::clamp(CENTER_X - rect->x, -2 * W, 0.0));
    return dragItem(slot, centreOf(rect));
}

bool World::shows(const std::string& key, const std::string& name) const {
    auto pic = layer().picture(key, name);
    return layer().group(key).group()->isVisible && pic && pic->isVisible;
}

// Reads only the pictures' own flags, so this is not the opposite of shows: a switched-off group
// with a picture still flagged visible is neither shown nor hidden.
bool World::hidden(const std::string& key) const {
    auto& g = layer().group(key);
    for (const auto& name : g.imageNames())
        if (g[name] && g[name]->isVisible) return false;
    return true;
}

bool World::tapsBlocked() {
    auto* filter = snow()->tapFilter();
    return filter && filter->isBlocking();
}

void World::ladderToWall() {
    tapArea("lodge");
    take(key::hashigo, "hashigo");
    give("hashigo", "houseArea");
}

void World::potOnBrazier() {
    take(key::yukidamaUeNabe, "on_the_snowman");
    give("nabe", "successNabe");
    advance(1000 + 2 * kFrame);
}

void World::woodOnBrazier() {
    take(key::mokuzai, "mokuzai");
    give("mokuzai", "successNabe");
}

void World::digPatch(int n) {
    static const char* const keys[] = {key::holuYuki1, key::holuYuki2, key::holuYuki3};
    // n runs from 1 to 3 like the picture names, the array from 0: n = 2 reads keys[1] and taps
    // hole_2_befor.
    tapSeen(keys[n - 1], "hole_" + std::to_string(n) + "_befor");
    advance(kDig + 3 * kFrame);
}

// The match is taken only after patch 3 has been dug, and it is dropped after the wood.
void World::lightBrazier() {
    woodOnBrazier();
    digPatch(3);
    take(key::match, "match");
    give("match", "successNabe");
}

void World::ball(int n) {
    static const char* const keys[] = {key::yukidama1, key::yukidama2, key::yukidama3};
    tapSeen(keys[n - 1], "ball_" + std::to_string(n));
    // Ball 1 gets about 1033 ms between the tap and the closing of its popup, which is why the two
    // steps are written out here instead of calling take.
    if (n == 1) advance(1000 + 2 * kFrame);
    closeItemPopup();
    give("yukiBall" + std::to_string(n), "successNabe");
    advance(1000 + 2 * kFrame);
}

void World::freeCoolerbox() {
    for (int i = 0; i < 3; ++i) {
        tapSeen(key::koyama, "snow_koyama_" + std::to_string(std::min(i + 1, 3)));
        advance(kDig + 3 * kFrame);
    }
}

void World::catchFish() {
    freeCoolerbox();
    tapSeen(key::coolerbox, "coolerbox_close");
    take(key::doriru, "ice_drill");
    take(key::turizao, "turi_zao");
    give("doriru", "successDoriru");
    // Both items go to the same area, so the drill gets its 5000 ms and two spare frames before
    // the rod follows.
    advance(5000 + 2 * kFrame);
    give("turizao", "successDoriru");
    advance(4500 + kLanded + 3 * kFrame);
    closeItemPopup();
}

} // namespace snow_test
