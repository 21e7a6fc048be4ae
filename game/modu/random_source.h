// The app's one source of randomness: shakes, chances, hops, ad picks, share texts and random
// strings all draw from it, so a run seeded with one number repeats exactly (tests, the
// driver's --seed). Unseeded it starts from the device's entropy.
#pragma once
#include <cstdint>
#include <random>

namespace game {

class RandomSource {
public:
    RandomSource() : rng_(std::random_device{}()) {}

    void seed(std::uint32_t value) { rng_.seed(value); }
    // A whole number from lo to hi, both included.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // For the standard distributions.
    std::mt19937& generator() { return rng_; }

private:
    std::mt19937 rng_;
};

} // namespace game
