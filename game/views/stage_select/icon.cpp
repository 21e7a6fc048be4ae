/*
 * Lays out a row of equal pictures inside an outer group that survives reloads, while the inner
 * row is rebuilt each time.
 */
#include "game/views/stage_select/icon.h"

#include "game/app.h"
#include "game/modu/positions.h"

namespace game {

Icon Icon::newImage(IconOptions options) {
    Icon icon;
    icon.opt_ = std::move(options);
    icon.group_ = app().engine().display().newGroup(icon.opt_.parent);
    icon.reload(icon.opt_.num);
    return icon;
}

void Icon::reload(int num) {
    if (!group_) return;
    if (inner_) inner_->removeSelf();
    inner_ = app().engine().display().newGroup(group_);
    double x = 0, lastHalf = 0;
    for (int i = 0; i < num; ++i) {
        auto copy = game::newImage(inner_, opt_.image);
        // With pictures 40 wide and contentWidth 5, the step is 20 + 12 + 5, giving x 0, 37, 74.
        if (i > 0) x += lastHalf + 12 + opt_.contentWidth;
        copy->x = x;
        copy->y = 0;
        lastHalf = copy->width() / 2;
    }
    group_->x = opt_.x;
    group_->y = opt_.y;
}

} // namespace game
