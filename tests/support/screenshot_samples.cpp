/*
 * Checks each sample's pixel channel by channel, so 0xff8040 expects red 255, green 128 and blue
 * 64, and goes on past a mismatch to report the rest.
 */
#include "support/screenshot_samples.h"

#include <gtest/gtest.h>

namespace test {

void expectColours(const Screenshot& img, const std::vector<ColourSample>& samples, int tolerance) {
    for (const auto& s : samples) {
        SCOPED_TRACE(s.picture);
        SDL_Color got = img.at(s.x, s.y);
        EXPECT_NEAR(got.r, (s.colour >> 16) & 0xff, tolerance);
        EXPECT_NEAR(got.g, (s.colour >> 8) & 0xff, tolerance);
        EXPECT_NEAR(got.b, s.colour & 0xff, tolerance);
    }
}

} // namespace test
