#include "game/stages/kit/anchored_area.h"

#include <cmath>

namespace game::kit {

AnchoredArea::AnchoredArea(eng::Ref<eng::DisplayObject> picture, AnchorSpec spec)
    : picture_(std::move(picture)), spec_(spec) {}

std::optional<eng::Bounds> AnchoredArea::box() const {
    const eng::DisplayObject* p = picture_.get();
    if (!p) return std::nullopt;
    const double w = spec_.width.value_or(p->width() * std::abs(p->xScale)) + spec_.padX;
    const double h = spec_.height.value_or(p->height() * std::abs(p->yScale)) + spec_.padY;
    const double cx = p->x + spec_.dx, cy = p->y + spec_.dy;
    return eng::Bounds{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
}

bool AnchoredArea::contains(eng::Point pt) const {
    auto b = box();
    return b && b->contains(pt);
}

} // namespace game::kit
