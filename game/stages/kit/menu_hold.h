// A prologue's skeleton held still while the menu or the hint popup is open: the two buttons'
// open hooks stop it and their close hooks start it again, while the visit lives. The hooks
// hold the skeleton weakly, so a popup closed after the skeleton went does nothing. The menu
// bar's clearListener takes them off again.
// Not here: the menu bar and its popups (game/views/menu_list_view.h).
#pragma once
#include "game/plugin/skelo/skelo_helper.h"
#include "game/scenes/stage_visit.h"
#include "game/views/menu_list_view.h"

namespace game::kit {

void holdUnderPopups(MenuListView::Button& menu, MenuListView::Button& hint, const SkeloAnimationPtr& skelo,
                     const StageVisit& visit);
// The same on the menu bar's two buttons (nothing without a bar).
void holdUnderPopups(MenuListView* bar, const SkeloAnimationPtr& skelo, const StageVisit& visit);

} // namespace game::kit
