// Path constraints on a path of our own: along x from (0, 0) to (30, 0), then up to (30, 30),
// each curve straight with its handles a third of the way along, so distances along it are
// plain to work out. Two bones of length 10 follow it.
#include "constraint_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using skeleton_test::readJson;
using namespace constraint_test;

// Open: the first in handle and the last out handle are not used. Closed: a third, diagonal
// curve from (30, 30) back to (0, 0).
std::string railJson(bool closed) {
    std::string vertices = closed ? "10,10, 0,0, 10,0,  20,0, 30,0, 30,10,  30,20, 30,30, 20,20"
                                  : "-10,0, 0,0, 10,0,  20,0, 30,0, 30,10,  30,20, 30,30, 30,40";
    std::string lengths = closed ? "30, 60, 102.4264" : "30, 60, 90";
    return R"({"type": "path", "closed": )" + std::string(closed ? "true" : "false") + R"(, "lengths": [)" + lengths +
           R"(], "vertexCount": 9, "vertices": [)" + vertices + "]}";
}

std::string pathRig(const std::string& constraint, bool closed = false) {
    return R"({"bones": [{"name": "root"},
      {"name": "b1", "parent": "root", "y": 10, "length": 10},
      {"name": "b2", "parent": "root", "x": 50, "length": 10}],
      "slots": [{"name": "rail", "bone": "root", "attachment": "rail"}],
      "path": [{"name": "follow", "bones": ["b1", "b2"], "target": "rail")" + constraint + R"(}],
      "skins": {"default": {"rail": {"rail": )" + railJson(closed) + "}}}}";
}

TEST(PathConstraints, PlaceAndTurnTheBonesInEachMode) {
    // Chain: b1 at 25 turns towards the place at 35, (30, 5); b2 hangs from b1's tip and turns
    // towards the place at 45, (30, 15).
    const float tipX = 25 + 10 * std::cos(rad(45)), tipY = 10 * std::sin(rad(45));
    const float towards = std::atan2(15 - tipY, 30 - tipX) * 180 / kPi;
    // Closed: -10 wraps to 10 short of the end, on the diagonal back to the start.
    const float back = 10 / std::sqrt(2.0f);
    struct Case {
        const char* name;
        std::string json;
        Expect b1, b2;
    } cases[] = {
        {"tangent, percent position and spacing",
         pathRig(R"(, "position": 0.25, "spacingMode": "percent", "spacing": 0.5)"), {"b1", 15, 0, 0},
         {"b2", 30, 15, 90}},
        {"chain, fixed position, length spacing", pathRig(R"(, "positionMode": "fixed", "position": 25,
            "rotateMode": "chain")"), {"b1", 25, 0, 45}, {"b2", tipX, tipY, towards}},
        {"chain scale, fixed spacing", pathRig(R"(, "positionMode": "fixed", "position": 25,
            "rotateMode": "chainScale", "spacingMode": "fixed", "spacing": 10)"), {"b1", 25, 0, 45, std::sqrt(50.0f) / 10},
         {"b2", 30, 5, 90}},
        {"past the end of an open path, straight on",
         pathRig(R"(, "positionMode": "fixed", "position": 70, "spacing": 2)"), {"b1", 30, 40, 90}, {"b2", 30, 52, 90}},
        {"closed path wraps", pathRig(R"(, "positionMode": "fixed", "position": -10, "spacingMode": "fixed",
            "spacing": 20)", true), {"b1", back, back, -135}, {"b2", 10, 0, 0}},
        {"offset rotation and mixes", pathRig(R"(, "position": 0.25, "spacingMode": "percent", "spacing": 0.5,
            "rotation": 30, "rotateMix": 0.5, "translateMix": 0.5)"), {"b1", 7.5f, 5, 15}, {"b2", 40, 7.5f, 60}},
    };
    for (const auto& c : cases) {
        eng::skel::Skeleton sk(readJson(c.json));
        sk.updateWorldTransform();
        check(sk, c.b1, c.name);
        check(sk, c.b2, c.name);
    }
}

TEST(PathConstraints, DistancesFollowTheToolsMeasureOfEachCurve) {
    // An arch from (0, 0) to (30, 0), then straight down. The tool measures a curve by four
    // chords (the lengths it exports): 5 past that measure of the arch is 5 down the straight.
    auto arch = [](float t, float& x, float& y) {
        float u = 1 - t;
        x = 3 * u * t * t * 30 + t * t * t * 30;
        y = 3 * u * u * t * 20 + 3 * u * t * t * 20;
    };
    float measured = 0, px = 0, py = 0;
    for (int i = 1; i <= 4; ++i) {
        float x = 0, y = 0;
        arch(i / 4.0f, x, y);
        measured += std::hypot(x - px, y - py);
        px = x, py = y;
    }
    std::string json = R"({"bones": [{"name": "root"}, {"name": "b1", "parent": "root", "length": 10}],
      "slots": [{"name": "rail", "bone": "root", "attachment": "rail"}],
      "path": [{"name": "follow", "bones": ["b1"], "target": "rail", "positionMode": "fixed", "position": )" +
                       std::to_string(measured + 5) + R"(}],
      "skins": {"default": {"rail": {"rail": {"type": "path", "lengths": [1, 2, 3], "vertexCount": 9,
        "vertices": [0,-20, 0,0, 0,20,  30,20, 30,0, 30,-10,  30,-20, 30,-30, 30,-40]}}}}})";
    eng::skel::Skeleton sk(readJson(json));
    sk.updateWorldTransform();
    check(sk, {"b1", 30, -5, -90}, "on the straight");
}

TEST(PathConstraints, PositionTimelineMovesTheBonesAlongThePath) {
    std::string json = pathRig(R"(, "positionMode": "fixed", "position": 0)");
    json.insert(json.size() - 1, R"(, "animations": {"slide": {"paths": {"follow": {
        "position": [{"time": 0, "position": 0}, {"time": 1, "position": 40}]}}}})");
    auto data = readJson(json);
    eng::skel::Skeleton sk(data);
    eng::skel::AnimationState state(std::make_shared<eng::skel::AnimationStateData>(data));
    state.setAnimation(0, "slide", false);
    state.update(0.875f);
    state.apply(sk);
    sk.updateWorldTransform();
    check(sk, {"b1", 30, 5, 90}, "at 35, past the corner");
    check(sk, {"b2", 30, 15, 90}, "10 further");
}

} // namespace
