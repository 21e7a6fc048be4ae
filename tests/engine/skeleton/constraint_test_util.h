// Helpers of the constraint tests: finding bones and checking world poses worked out by hand.
#pragma once
#include "skeleton_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace constraint_test {

constexpr float kPi = 3.14159265358979f;
inline float rad(float deg) { return deg * kPi / 180; }

inline const eng::skel::Bone& bone(const eng::skel::Skeleton& sk, const char* name) {
    for (const auto& b : sk.bones())
        if (b.data().name == name) return b;
    throw std::runtime_error(std::string("no bone ") + name);
}

// Where a point at `along` on a bone's x axis lands in the world.
inline void tipOf(const eng::skel::Bone& b, float along, float& x, float& y) { b.localToWorld(along, 0, x, y); }

struct Expect {
    const char* bone;
    float x, y;        // world origin
    float angle;       // world direction of the x axis, degrees
    float scaleX = 1;  // length of the world x axis
};

inline void check(const eng::skel::Skeleton& sk, const Expect& e, const std::string& name) {
    const auto& b = bone(sk, e.bone);
    EXPECT_NEAR(b.worldX, e.x, 1e-3) << name << ": " << e.bone;
    EXPECT_NEAR(b.worldY, e.y, 1e-3) << name << ": " << e.bone;
    float angle = std::atan2(b.c, b.a) * 180 / kPi;
    EXPECT_NEAR(std::remainder(angle - e.angle, 360.0f), 0, 1e-2) << name << ": " << e.bone;
    EXPECT_NEAR(std::hypot(b.a, b.c), e.scaleX, 1e-4) << name << ": " << e.bone;
}

} // namespace constraint_test
