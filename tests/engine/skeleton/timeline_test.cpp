/*
 * Poses small skeletons at chosen times and compares bones and slots with values worked out by
 * hand or by formula. Each animation is written as JSON, read by readJson and played by poseAt,
 * which starts a new AnimationState and takes one step to the wanted time, so results don't depend
 * on earlier frames of playback.
 */
#include "skeleton_test_util.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using skeleton_test::poseAt;
using skeleton_test::readJson;

// One coordinate of a cubic Bezier curve from 0 to 1 at parameter s. The start point is 0, so its
// term drops out; the end point is 1, which leaves s cubed. For s = 0.5 with 0.3 and 0.2 it gives
// 0.1125 + 0.075 + 0.125 = 0.3125.
double cubic(double s, double p1, double p2) {
    double r = 1 - s;
    return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
}

TEST(Timeline, BezierCurvesFollowTheirClosedFormInBothSpellings) {
    // Keys at 1 s and 3 s, x from 10 to 110, through (0.3, 0.05) and (0.2, 1.1).
    auto data = readJson(R"({"bones": [{"name": "root"}], "animations": {
      "list": {"bones": {"root": {"translate": [
        {"time": 1, "x": 10, "curve": [0.3, 0.05, 0.2, 1.1]}, {"time": 3, "x": 110}]}}},
      "keys": {"bones": {"root": {"translate": [
        {"time": 1, "x": 10, "curve": 0.3, "c2": 0.05, "c3": 0.2, "c4": 1.1}, {"time": 3, "x": 110}]}}}}})");
    for (const char* name : {"list", "keys"}) {
        for (double s = 0.02; s < 1; s += 0.07) {
            // Walking along the parameter avoids solving the curve for a given time: the first and
            // third numbers give the time, the second and fourth the value. At s = 0.5 that would
            // be 1.625 s and an x of 65.625.
            double t = 1 + 2 * cubic(s, 0.3, 0.2);
            double expected = 10 + 100 * cubic(s, 0.05, 1.1);
            eng::skel::Skeleton sk(data);
            poseAt(sk, data, name, static_cast<float>(t));
            EXPECT_NEAR(sk.bones()[0].local.x, expected, 1e-3) << name << " s=" << s;
        }
    }
}

TEST(Timeline, SteppedLinearAndBeforeTheFirstKey) {
    auto data = readJson(R"({"bones": [{"name": "root", "x": 5, "rotation": 10}], "animations": {
      "a": {"bones": {"root": {
        "translate": [{"time": 0.5, "x": 10, "curve": "stepped"}, {"time": 1, "x": 20}, {"time": 2, "x": 40}],
        "rotate": [{"time": 0, "angle": 170}, {"time": 1, "angle": -170}],
        "scale": [{"time": 0, "x": 2, "y": 1}, {"time": 1, "x": 4, "y": 3}]}}}}})");
    // Rotation runs from 170 to -170 through 180, 20 degrees in one second. At 0.25 s that is 175,
    // plus the setup's 10 makes 185. At 1.5 s x is halfway from 20 to 40, plus the setup's 5 makes
    // 35.
    struct Case {
        float t, x, rotation, scaleX;
    } cases[] = {
        {0.25f, 5, 185, 2.5f},      // before the first translate key: setup; rotation goes the short way
        {0.75f, 15, 195, 3.5f},     // stepped holds the key's value (added to setup)
        {1.5f, 35, 200, 4},         // linear between the later keys; past the last key: held
    };
    for (const auto& c : cases) {
        eng::skel::Skeleton sk(data);
        poseAt(sk, data, "a", c.t);
        const auto& l = sk.bones()[0].local;
        EXPECT_NEAR(l.x, c.x, 1e-4) << c.t;
        // Compared modulo a full turn, so -175 would pass for 185.
        EXPECT_NEAR(std::remainder(l.rotation - c.rotation, 360.0f), 0, 1e-3) << c.t << " " << l.rotation;
        EXPECT_NEAR(l.scaleX, c.scaleX, 1e-4) << c.t;
    }
}

TEST(Timeline, SlotTimelinesSetColourAttachmentAndDrawOrder) {
    auto data = readJson(R"({"bones": [{"name": "root"}],
      "slots": [{"name": "s1", "bone": "root", "attachment": "a"}, {"name": "s2", "bone": "root", "attachment": "b"},
                {"name": "s3", "bone": "root"}],
      "skins": {"default": {"s1": {"a": {}, "c": {}}, "s2": {"b": {}}}},
      "animations": {"a": {
        "slots": {"s1": {"color": [{"time": 0, "color": "ff000000"}, {"time": 1, "color": "0000ffff"}],
                         "attachment": [{"time": 0.5, "name": "c"}, {"time": 1, "name": null}]},
                  "s2": {"twoColor": [{"time": 0, "light": "ffffffff", "dark": "000000"},
                                      {"time": 1, "light": "ffffffff", "dark": "ff00ff"}]}},
        "drawOrder": [{"time": 0.5, "offsets": [{"slot": "s1", "offset": 2}]}, {"time": 1}]}}})");
    eng::skel::Skeleton sk(data);
    poseAt(sk, data, "a", 0.75f);
    EXPECT_NEAR(sk.slots()[0].color.r, 0.25f, 1e-4);
    EXPECT_NEAR(sk.slots()[0].color.b, 0.75f, 1e-4);
    EXPECT_NEAR(sk.slots()[0].color.a, 0.75f, 1e-4);
    EXPECT_NEAR(sk.slots()[1].dark.r, 0.75f, 1e-4);
    EXPECT_NEAR(sk.slots()[1].dark.g, 0, 1e-4);
    EXPECT_EQ(sk.slots()[0].attachmentName(), "c");
    // s1 moves from place 0 to place 2, and the slots without an offset fill the remaining places
    // in setup order.
    EXPECT_EQ(sk.drawOrder(), (std::vector<int>{1, 2, 0}));

    // The key at 1 s has a null name, which clears the slot, and a draw order without offsets,
    // which restores the setup order.
    poseAt(sk, data, "a", 1.0f);
    EXPECT_EQ(sk.slots()[0].attachment(), nullptr);
    EXPECT_EQ(sk.drawOrder(), (std::vector<int>{0, 1, 2}));
}

} // namespace
