/*
 * Reduces the item to one point through the target's space, then asks whichever area the variant
 * holds.
 */
#include "game/stages/kit/drop_target.h"

namespace game::kit {

bool DropTarget::takes(const eng::DisplayObject& item) const {
    const eng::Point p = space_.of(item);
    if (const auto* fixed = std::get_if<DropArea>(&area_)) return fixed->isDropped(p.x, p.y);
    return std::get<AnchoredArea>(area_).contains(p);
}

} // namespace game::kit
