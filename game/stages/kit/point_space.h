// PointSpace: how a stage turns the point of a dragged item (its x, y, as the item bar leaves it
// in content units) into the coordinates its drop areas are laid out in. Each stage says which
// one its tests use, and some deliberately ignore a zoom of their layer: asIs and lessScroll
// keep exactly that (the point is not scaled back), lessShift takes off a layer's offset only,
// and through follows every scroll, zoom and shift of the area's parent.
// Not here: the areas (drop_target.h, anchored_area.h).
#pragma once
#include "engine/core/geometry.h"
#include "engine/display/display_object.h"
#include "engine/widget/scroll_view.h"

namespace game::kit {

class PointSpace {
public:
    enum class Kind {
        AsIs,        // the point as it stands
        LessScroll,  // less the scroll view's content position
        LessShift,   // less the layer's x, y
        Through,     // into the layer's own coordinates through its whole transform
    };

    PointSpace() = default;
    static PointSpace asIs() { return {}; }
    static PointSpace lessScroll(eng::Ref<eng::ScrollView> view);
    static PointSpace lessShift(eng::Ref<eng::DisplayObject> layer);
    static PointSpace through(eng::Ref<eng::DisplayObject> layer);

    Kind kind() const { return kind_; }
    // The item's point in the areas' coordinates; a removed scroll view or layer leaves the
    // point as it stands.
    eng::Point of(const eng::DisplayObject& item) const;
    eng::Point of(eng::Point content) const;

private:
    Kind kind_ = Kind::AsIs;
    eng::Ref<eng::DisplayObject> by_;
};

} // namespace game::kit
