// The chase's hops draw from the app's random source: the seed a run is given decides them, so
// a seeded run hops the same each time and another seed hops otherwise.
#include "sea1_world.h"

#include "game/app.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using sea1_test::kFrame;
using sea1_test::World;

constexpr double kWatch = 20000;

// Who was off the ground on each frame of the first 20 s of the chase, as letters.
std::string hopsOf(std::uint32_t seed) {
    World w;
    w.app().random.seed(seed);
    w.chase();
    auto heroine = w.layer().group("彼女").group(), boyfriend = w.layer().group("彼氏が走る").group();
    std::string seen;
    for (double t = 0; t < kWatch; t += kFrame) {
        w.advance(kFrame);
        const bool up = heroine->y < -1, hisUp = boyfriend->y < -1;
        seen += up ? (hisUp ? 'B' : 'h') : (hisUp ? 'k' : '.');
    }
    return seen;
}

TEST(Sea1Hops, TheSeedDecidesThem) {
    const auto first = hopsOf(1);
    EXPECT_NE(first.find_first_not_of('.'), std::string::npos);  // some hop in 20 s
    EXPECT_EQ(hopsOf(1), first);
    const std::set<std::string> others{first, hopsOf(2), hopsOf(3)};
    EXPECT_GT(others.size(), 1u);
}

} // namespace
