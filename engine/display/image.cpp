/*
 * Switches a sheet's frame; a refused number leaves the current one.
 */
#include "engine/display/image.h"

namespace eng {

bool ImageSheet::setFrame(int n) {
    if (n < 1 || static_cast<std::size_t>(n) > frames_.size()) return false;
    frame_ = n;
    return true;
}

} // namespace eng
