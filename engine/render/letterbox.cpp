/*
 * Takes the smaller of the two axis ratios as the scale and halves what is left over; a 1280 x
 * 1136 output gives scale 1 and offsetX 320.
 */
#include "engine/render/letterbox.h"

#include <algorithm>

namespace eng {

Letterbox Letterbox::fit(double outputWidth, double outputHeight, double contentWidth, double contentHeight) {
    Letterbox lb;
    if (outputWidth <= 0 || outputHeight <= 0 || contentWidth <= 0 || contentHeight <= 0) return lb;
    lb.scale = std::min(outputWidth / contentWidth, outputHeight / contentHeight);
    lb.offsetX = (outputWidth - contentWidth * lb.scale) / 2;
    lb.offsetY = (outputHeight - contentHeight * lb.scale) / 2;
    return lb;
}

} // namespace eng
