// DropTarget: one place a stage takes items on, with the way its test reads the item's point:
// a fixed drop area, or an area anchored to a live picture.
// Not here: which items go where (drop_table.h).
#pragma once
#include "game/stages/kit/anchored_area.h"
#include "game/stages/kit/point_space.h"
#include "game/views/drop_area.h"

#include <variant>

namespace game::kit {

class DropTarget {
public:
    DropTarget() = default;
    DropTarget(DropArea area, PointSpace space = {}) : area_(std::move(area)), space_(space) {}
    DropTarget(AnchoredArea area, PointSpace space = {}) : area_(std::move(area)), space_(space) {}

    // Whether the released item lies on the target.
    bool takes(const eng::DisplayObject& item) const;
    const PointSpace& space() const { return space_; }

private:
    std::variant<DropArea, AnchoredArea> area_;
    PointSpace space_;
};

} // namespace game::kit
