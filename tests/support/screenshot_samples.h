// Colour samples of a driver screenshot: at a content point, the colour the art manifest gives
// the placeholder picture that should be there. A test names the picture, the point and the
// colour; expectColours checks each pixel within a tolerance, traced by the picture's name.
#pragma once
#include "support/game_run.h"

#include <vector>

namespace test {

struct ColourSample {
    const char* picture;
    int x, y;
    unsigned colour;  // 0xrrggbb, as the art manifest gives it
};

void expectColours(const Screenshot& img, const std::vector<ColourSample>& samples, int tolerance = 24);

} // namespace test
