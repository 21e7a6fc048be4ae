/*
 * Builds one stop and one start callback for a skeleton and gives the same pair to both buttons.
 */
#include "game/stages/kit/menu_hold.h"

#include <memory>

namespace game::kit {

void holdUnderPopups(MenuListView::Button& menu, MenuListView::Button& hint, const SkeloAnimationPtr& skelo,
                     const StageVisit& visit) {
    std::weak_ptr<SkeloAnimation> weak = skelo;
    auto stop = visit.guard([weak] {
        if (auto s = weak.lock()) s->stopAnimation();
    });
    auto start = visit.guard([weak] {
        if (auto s = weak.lock()) s->startAnimation();
    });
    // Assignment replaces whatever hooks the buttons had, so hooks set earlier by the stage are
    // lost.
    menu.onOpen = hint.onOpen = stop;
    menu.onClose = hint.onClose = start;
}

void holdUnderPopups(MenuListView* bar, const SkeloAnimationPtr& skelo, const StageVisit& visit) {
    if (bar) holdUnderPopups(bar->menu(), bar->hint(), skelo, visit);
}

} // namespace game::kit
