// AnchoredArea: a drop or tap test area laid on a live picture. Its box is worked out at each
// test from where the picture is now (so it walks, hops and roams with it): centred on the
// picture's place plus an offset, of a fixed size or the picture's own size, grown by padding.
// A removed picture takes nothing.
// Not here: fixed rectangles (game/views/drop_area.h); how a point is brought into the box's
// coordinates (point_space.h).
#pragma once
#include "engine/core/geometry.h"
#include "engine/display/display_object.h"

#include <optional>

namespace game::kit {

struct AnchorSpec {
    double dx = 0, dy = 0;                  // the centre, from the picture's x, y
    std::optional<double> width{}, height{};  // none: the picture's width or height (scaled)
    double padX = 0, padY = 0;              // added to the width and to the height
    // The layer whose coordinates the box is given in, when the picture sits in a group of its
    // own that moves (an image group that hops or walks); empty: the picture's parent.
    eng::Ref<eng::DisplayObject> in{};
};

class AnchoredArea {
public:
    AnchoredArea() = default;
    AnchoredArea(eng::Ref<eng::DisplayObject> picture, AnchorSpec spec = {});

    eng::Ref<eng::DisplayObject> picture() const { return picture_; }
    // The box now, in the coordinates of `in` (else the picture's parent); none once the picture
    // or that layer is gone.
    std::optional<eng::Bounds> box() const;
    // Whether p (in the box's coordinates) lies on the box, edges included.
    bool contains(eng::Point p) const;

private:
    eng::Ref<eng::DisplayObject> picture_;
    AnchorSpec spec_;
};

} // namespace game::kit
