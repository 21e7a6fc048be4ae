#include "game/stages/kit/point_space.h"

#include "engine/display/transform.h"

namespace game::kit {

PointSpace PointSpace::lessScroll(eng::Ref<eng::ScrollView> view) {
    PointSpace s;
    s.kind_ = Kind::LessScroll;
    s.by_ = view;
    return s;
}

PointSpace PointSpace::lessShift(eng::Ref<eng::DisplayObject> layer) {
    PointSpace s;
    s.kind_ = Kind::LessShift;
    s.by_ = layer;
    return s;
}

PointSpace PointSpace::through(eng::Ref<eng::DisplayObject> layer) {
    PointSpace s;
    s.kind_ = Kind::Through;
    s.by_ = layer;
    return s;
}

eng::Point PointSpace::of(const eng::DisplayObject& item) const {
    // Only the full transform looks at where the item really is; the others take its x, y as
    // content units, as the item bar leaves them.
    if (kind_ == Kind::Through && item.parent()) return of(eng::localToContent(*item.parent(), {item.x, item.y}));
    return of(eng::Point{item.x, item.y});
}

eng::Point PointSpace::of(eng::Point p) const {
    const eng::DisplayObject* by = by_.get();
    if (!by) return p;
    switch (kind_) {
    case Kind::AsIs: return p;
    case Kind::LessScroll: {
        const auto* view = static_cast<const eng::ScrollView*>(by);
        const eng::Point at = view->getContentPosition();
        return {p.x - at.x, p.y - at.y};
    }
    case Kind::LessShift: return {p.x - by->x, p.y - by->y};
    case Kind::Through: return eng::contentToLocal(*by, p);
    }
    return p;
}

} // namespace game::kit
