/*
 * Lays out a number's printed characters as pictures in an inner group, left to right from zero,
 * then shifts that group by half its extent to centre it on the outer group's origin. A redraw
 * replaces the inner group, while the outer one keeps its place.
 */
#include "game/modu/digit_number.h"

#include "game/app.h"
#include "game/modu/debug_print.h"
#include "game/modu/positions.h"

#include <algorithm>

namespace game::number {

NumberImage::NumberImage(eng::Ref<eng::Group> group, std::string dir, double spacing)
    : group_(group), dir_(std::move(dir)), width_(spacing) {}

void NumberImage::text(double value) {
    if (inner_) inner_->removeSelf();
    inner_ = app().engine().display().newGroup(group_);
    double right = 0, tallest = 0;
    bool first = true;
    // The number's text form as the library writes numbers (12, -3, 1.5).
    for (char c : printText(eng::Json(value))) {
        auto picture = game::newImage(inner_, dir_ + "/" + std::string(1, c) + ".png");
        picture->anchorX = 0;
        picture->anchorY = 0;
        picture->x = first ? 0 : right + width_;
        picture->y = 0;
        right = picture->x + picture->width();
        tallest = std::max(tallest, picture->height());
        first = false;
    }
    // Two pictures 10 wide with spacing 2 reach from 0 to 22, so the inner group moves to x = -11.
    inner_->x = -right / 2;
    inner_->y = -tallest / 2;
}

std::shared_ptr<NumberImage> newImage(const NumberImageOptions& options) {
    auto group = app().engine().display().newGroup(options.parent);
    if (options.x) group->x = *options.x;
    if (options.y) group->y = *options.y;
    auto image = std::make_shared<NumberImage>(group, options.folder, options.spacing);
    image->text(options.number);
    return image;
}

} // namespace game::number
