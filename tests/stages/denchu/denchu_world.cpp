/*
 * Plays the denchu street as a player would, with taps and drags aimed at places read from the
 * live scene at each call. The moves build on one another: the cola must be in the bar before it
 * can be drunk. The fetching moves ignore the results of their taps and drags, so a missed step
 * shows only in the caller's later checks.
 */
#include "denchu_world.h"

#include "game/models/tutorial.h"

namespace denchu_test {

using game::denchu::ItemChain;

World::World() : StageGame("denchu") {}

game::denchu::StageLayer& World::layer() const { return *scene()->stage(); }

void World::tutorialsSeen() {
    stage().tutorial.clear("survey");
    stage().tutorial.clear("item");
}

void World::retryToPlay() {
    retry();
    // Two frames beyond the intro's 3400 ms, about 3433 ms in all, so callers never start on its
    // very edge.
    advance(kIntro + 2 * kFrame);
}

std::optional<int> World::slotOf(const eng::Ref<eng::Image>& item) const {
    auto* bar = scene() ? scene()->itemList() : nullptr;
    if (!bar) return std::nullopt;
    for (int i = 0; i < game::ItemListView::kSlots; ++i) {
        const auto& slot = bar->slots()[i];
        // An emptied slot is passed over even if it still holds the image.
        if (slot.isFilled && slot.item == item) return i;
    }
    return std::nullopt;
}

bool World::dropAt(const eng::Ref<eng::Image>& item, eng::Point to) {
    auto slot = slotOf(item);
    return slot && dragItem(*slot, to);
}

bool World::dropOn(const eng::Ref<eng::Image>& item, const std::string& area) {
    auto slot = slotOf(item);
    return slot && dragItem(*slot, placeOf(layer().area(area).rect));
}

void World::tapArea(const std::string& area) { tap(placeOf(layer().area(area).rect)); }

void World::tapFoot() { tap(placeOf(layer().denchuFoot())); }

bool World::tapGroup(const std::string& key) {
    auto& group = layer().groups().group(key);
    // Hidden pictures are skipped; the first visible one in name order takes the tap.
    for (const auto& name : group.imageNames())
        if (group[name] && group[name]->isVisible) return tapCentre(group[name]);
    return false;
}

void World::getHammer() {
    tapGroup("大工");
    closeItemPopup();
}

void World::giveHammer() {
    getHammer();
    dropOn(layer().items().itemHammer, "kanojoArea");
    advance(kFrame);
}

void World::getCola() {
    tapGroup("自販機");
    advance(ItemChain::kColaAt + kFrame);
    closeItemPopup();
    advance(ItemChain::kZoomTime);  // drops are tested in the unzoomed street
}

void World::drinkCola() {
    dropOn(layer().items().itemCola, "kanojoArea");
    advance(ItemChain::kCanAt + kFrame);
    closeItemPopup();
}

double World::skeletonMs(int n) const {
    auto skelo = layer().endings().skeleton(n);
    // Durations are in seconds: 2.5 gives 2500.
    return skelo->skeleton().data().findAnimation("animation")->duration * 1000.0;
}

bool World::tapsBlocked() {
    auto* filter = scene()->tapFilter();
    return filter && filter->isBlocking();
}

} // namespace denchu_test
