// Counts heap allocations in this test program, to check that a steady frame of a skeleton
// with a weighted, deformed mesh under a concave clip, and events, allocates nothing.
#include "skeleton_test_util.h"
#include "tests/support/counting_new.h"

#include <gtest/gtest.h>

namespace {

const char* kRig = R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10}],
  "slots": [{"name": "clip", "bone": "root", "attachment": "c"}, {"name": "skin", "bone": "root", "attachment": "m"}],
  "skins": {"default": {
    "clip": {"c": {"type": "clipping", "end": "skin", "vertexCount": 6,
                   "vertices": [-20, -20, 40, -20, 40, 5, 5, 5, 5, 40, -20, 40]}},
    "skin": {"m": {"type": "mesh", "path": "a", "uvs": [0, 0, 1, 0, 1, 1, 0, 1], "triangles": [0, 1, 2, 2, 3, 0],
                   "vertices": [1, 0, -10, -10, 1,  2, 0, 10, -10, 0.5, 1, 0, -10, 0.5,
                                1, 1, 10, 10, 1,  1, 1, -10, 10, 1], "hull": 4}}}},
  "events": {"tick": {}, "tock": {}},
  "animations": {"wave": {
    "events": [{"time": 0.25, "name": "tick"}, {"time": 0.25, "name": "tock"}, {"time": 0.5, "name": "tick"}],
    "bones": {"arm": {"rotate": [{"time": 0}, {"time": 0.5, "angle": 40}, {"time": 1}]}},
    "deform": {"default": {"skin": {"m": [{"time": 0}, {"time": 0.5, "offset": 2, "vertices": [3, 4, 1, 1]}, {"time": 1}]}}}}}})";

TEST(SteadyFrame, AMeshSkeletonUnderAConcaveClipAllocatesNothing) {
    auto data = skeleton_test::readJson(kRig);
    eng::skel::Skeleton sk(data);
    eng::skel::AnimationState state(std::make_shared<eng::skel::AnimationStateData>(data));
    state.setAnimation(0, "wave", true);
    int events = 0;
    state.onEvent = [&](eng::skel::TrackEntry&, const eng::skel::Event&) { ++events; };
    eng::skel::DrawList list;
    auto frame = [&] {
        state.update(1.0f / 60);
        state.apply(sk);
        sk.updateWorldTransform();
        sk.buildDrawList(list);
    };
    for (int i = 0; i < 90; ++i) frame();   // buffers grow to their size
    ASSERT_EQ(list.items.size(), 1u);
    ASSERT_GT(list.vertices.size(), 4u);    // the clip cut the mesh
    events = 0;
    long before = test::allocationCount();
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(test::allocationCount() - before, 0);
    EXPECT_GE(events, 6);   // two turns of the loop
}

} // namespace
