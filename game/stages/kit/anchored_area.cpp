/*
 * Works out a rectangle from a picture's present position, size and scale on every call and stores
 * no result, so a test follows whatever moved the picture since the last one.
 */
#include "game/stages/kit/anchored_area.h"

#include "engine/display/group.h"
#include "engine/display/transform.h"

#include <cmath>

namespace game::kit {

AnchoredArea::AnchoredArea(eng::Ref<eng::DisplayObject> picture, AnchorSpec spec)
    : picture_(std::move(picture)), spec_(spec) {}

std::optional<eng::Bounds> AnchoredArea::box() const {
    const eng::DisplayObject* p = picture_.get();
    if (!p) return std::nullopt;
    // abs keeps a mirrored picture (xScale -1) at a positive width: 80 wide with padX 20 gives
    // 100, so 50 to each side of the centre.
    const double w = spec_.width.value_or(p->width() * std::abs(p->xScale)) + spec_.padX;
    const double h = spec_.height.value_or(p->height() * std::abs(p->yScale)) + spec_.padY;
    eng::Point c{p->x + spec_.dx, p->y + spec_.dy};
    if (!spec_.in.empty()) {
        const eng::DisplayObject* in = spec_.in.get();
        if (!in) return std::nullopt;
        const eng::DisplayObject* parent = p->parent();
        // Only the centre is converted between layers; w and h stay as computed, in the parent's
        // scale.
        if (parent && in != parent) c = eng::contentToLocal(*in, eng::localToContent(*parent, c));
    }
    return eng::Bounds{c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2};
}

bool AnchoredArea::contains(eng::Point pt) const {
    auto b = box();
    return b && b->contains(pt);
}

} // namespace game::kit
