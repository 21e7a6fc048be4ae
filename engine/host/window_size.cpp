#include "engine/host/window_size.h"

#include <algorithm>
#include <cmath>

namespace eng {

WindowSize fitWindow(int usableWidth, int usableHeight, double contentWidth, double contentHeight, double share) {
    const double scale = std::min(usableWidth * share / contentWidth, usableHeight * share / contentHeight);
    const double width = std::floor(contentWidth * scale);
    // The height follows from the whole width, so the shape stays the content's.
    const double height = std::floor(width * contentHeight / contentWidth);
    return {std::max(1, static_cast<int>(width)), std::max(1, static_cast<int>(height))};
}

} // namespace eng
