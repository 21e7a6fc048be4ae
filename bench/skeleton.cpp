// Skeleton runtime costs: one frame of a running 30-bone skeleton (advance, pose, world
// transforms, draw list) with one picture per bone, the same with a weighted, deformed mesh per
// bone instead, and with two-bone IK on five of its chains too, a stopped one, and loading one from its texts. Running frames report the time
// per bone and per drawn vertex, and the heap allocations per steady frame (counted by a
// replaced global operator new; expected: 0).
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_error.h"
#include "engine/skeleton/skeleton_json.h"
#include "tests/support/counting_new.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kBones = 30;

std::string atlasText() {
    std::string t = "page.png\nsize: 1024,1024\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (int i = 0; i < kBones; ++i)
        t += "part" + std::to_string(i) + "\n  rotate: " + (i % 2 ? "true" : "false") + "\n  xy: " +
             std::to_string((i % 8) * 120) + ", " + std::to_string((i / 8) * 120) + "\n  size: 100, 80\n  orig: 104, 84\n"
             "  offset: 2, 2\n  index: -1\n";
    return t;
}

// A tree of 30 bones (each a child of the one two before it), one picture each, and two
// animations keying every bone with Bezier curves, plus events.
std::string skeletonJson() {
    std::string bones = R"({"name": "b0"})", slots, skin, walkBones, runBones;
    for (int i = 1; i < kBones; ++i)
        bones += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i < 2 ? 0 : i - 2) +
                 R"(", "x": 20, "y": 5, "rotation": 7, "length": 30})";
    for (int i = 0; i < kBones; ++i) {
        std::string n = std::to_string(i);
        slots += std::string(i ? ", " : "") + R"({"name": "s)" + n + R"(", "bone": "b)" + n + R"(", "attachment": "part)" + n + R"("})";
        skin += std::string(i ? ", " : "") + R"("s)" + n + R"(": {"part)" + n + R"(": {"x": 10, "width": 104, "height": 84}})";
        std::string keys = R"("rotate": [{"time": 0, "angle": 0, "curve": [0.25, 0, 0.75, 1]}, {"time": 0.5, "angle": 25, "curve": 0.3, "c2": 0.1, "c3": 0.7, "c4": 0.9}, {"time": 1, "angle": 0}],
          "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 4, "y": 6}, {"time": 1, "x": 0, "y": 0}])";
        walkBones += std::string(i ? ", " : "") + R"("b)" + n + R"(": {)" + keys + "}";
        runBones += std::string(i ? ", " : "") + R"("b)" + n + R"(": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.4, "x": 1.2, "y": 0.9}]})";
    }
    return R"({"skeleton": {"spine": "3.8.99"}, "bones": [)" + bones + R"(], "slots": [)" + slots +
           R"(], "skins": {"default": {)" + skin + R"(}}, "events": {"step": {}},
      "animations": {"walk": {"bones": {)" + walkBones + R"(}, "events": [{"time": 0.25, "name": "step"}, {"time": 0.75, "name": "step"}]},
                     "run": {"bones": {)" + runBones + "}}}}";
}

constexpr int kGrid = 6;   // mesh vertices per side

// A mesh over bone i and its parent: a kGrid x kGrid grid, each vertex weighted between the
// two bones along its length.
std::string meshJson(int i, int parent) {
    std::string uvs, vertices, triangles;
    for (int r = 0; r < kGrid; ++r)
        for (int c = 0; c < kGrid; ++c) {
            float u = static_cast<float>(c) / (kGrid - 1), v = static_cast<float>(r) / (kGrid - 1);
            std::string sep = uvs.empty() ? "" : ", ";
            uvs += sep + std::to_string(u) + ", " + std::to_string(v);
            std::string x = std::to_string(u * 40 - 20), y = std::to_string(v * 20 - 10);
            vertices += sep + "2, " + std::to_string(parent) + ", " + x + ", " + y + ", " + std::to_string(1 - u) +
                        ", " + std::to_string(i) + ", " + x + ", " + y + ", " + std::to_string(u);
            if (r + 1 < kGrid && c + 1 < kGrid) {
                int a = r * kGrid + c, b = a + 1, d = a + kGrid, e = d + 1;
                triangles += std::string(triangles.empty() ? "" : ", ") + std::to_string(a) + ", " + std::to_string(b) +
                             ", " + std::to_string(d) + ", " + std::to_string(b) + ", " + std::to_string(e) + ", " +
                             std::to_string(d);
            }
        }
    return R"({"type": "mesh", "path": "part)" + std::to_string(i) + R"(", "uvs": [)" + uvs + R"(], "triangles": [)" +
           triangles + R"(], "vertices": [)" + vertices + R"(], "hull": 4})";
}

// The region skeleton with a mesh in place of each picture, and a deform key pair on each.
std::string meshSkeletonJson() {
    std::string json = skeletonJson();
    std::string skin, deform;
    for (int i = 0; i < kBones; ++i) {
        std::string n = std::to_string(i), sep = i ? ", " : "";
        skin += sep + R"("s)" + n + R"(": {"part)" + n + R"(": )" + meshJson(i, i < 2 ? 0 : i - 2) + "}";
        deform += sep + R"("s)" + n + R"(": {"part)" + n + R"(": [{"time": 0}, {"time": 1, "offset": 4, "vertices": [3, 1, 2, 2]}]})";
    }
    auto replace = [&](const std::string& from, const std::string& to) {
        auto at = json.find(from);
        json.replace(at, from.size(), to);
    };
    auto skinsAt = json.find(R"("skins": {"default": {)");
    auto eventsAt = json.find(R"(, "events")");
    json.replace(skinsAt, eventsAt - skinsAt, R"("skins": {"default": {)" + skin + "}}");
    replace(R"("walk": {"bones": {)", R"("walk": {"deform": {"default": {)" + deform + R"(}}, "bones": {)");
    return json;
}

// The mesh skeleton with two-bone IK on five of its chains, each reaching for a target bone.
std::string meshIkSkeletonJson() {
    std::string json = meshSkeletonJson(), targets, ik;
    for (int k = 0; k < 5; ++k) {
        int child = 5 + 6 * k;
        std::string n = std::to_string(k), sep = k ? ", " : "";
        targets += R"(, {"name": "t)" + n + R"(", "parent": "b0", "x": )" + std::to_string(40 + 10 * k) + R"(, "y": 30})";
        ik += sep + R"({"name": "ik)" + n + R"(", "order": )" + n + R"(, "bones": ["b)" + std::to_string(child - 2) +
              R"(", "b)" + std::to_string(child) + R"("], "target": "t)" + n + R"(", "bendPositive": )" +
              (k % 2 ? "false" : "true") + "}";
    }
    const std::string slots = R"(], "slots": [)";
    json.replace(json.find(slots), slots.size(), targets + slots);
    const std::string skins = R"("skins": )";
    json.insert(json.find(skins), R"("ik": [)" + ik + "], ");
    return json;
}

struct Loaded {
    std::shared_ptr<const eng::skel::SkeletonData> data;
    eng::skel::Skeleton skeleton;
    eng::skel::AnimationState state;
};

std::unique_ptr<Loaded> load(const std::string& atlas, const std::string& json) {
    auto pages = eng::skel::Atlas::parse(atlas, [](eng::skel::AtlasPage& p) { p.texturePath = p.name; });
    auto data = eng::skel::readSkeletonJson(json, pages);
    auto mixes = std::make_shared<eng::skel::AnimationStateData>(data);
    return std::unique_ptr<Loaded>(new Loaded{data, eng::skel::Skeleton(data), eng::skel::AnimationState(mixes)});
}

void frame(Loaded& s, eng::skel::DrawList& list) {
    s.state.update(1.0f / 60);
    s.state.apply(s.skeleton);
    s.skeleton.updateWorldTransform();
    s.skeleton.buildDrawList(list);
}

// Time per bone and per drawn vertex of a frame, and allocations per frame once steady.
void runFrames(benchmark::State& bs, const std::string& json) {
    std::unique_ptr<Loaded> s;
    try {
        s = load(atlasText(), json);
    } catch (const eng::skel::SkeletonError& e) {
        bs.SkipWithError(e.what());   // a runtime without what the skeleton needs
        return;
    }
    int events = 0;
    s->state.onEvent = [&](eng::skel::TrackEntry&, const eng::skel::Event&) { ++events; };
    s->state.setAnimation(0, "walk", true);
    s->state.setAnimation(1, "run", true);
    s->skeleton.scaleY = -1;
    eng::skel::DrawList list;
    for (int i = 0; i < 120; ++i) frame(*s, list);   // settle: buffers at their size
    long frames = 0, before = test::allocationCount();
    for (auto _ : bs) {
        frame(*s, list);
        benchmark::DoNotOptimize(list.vertices.data());
        ++frames;
    }
    long allocations = test::allocationCount() - before;
    const auto perFrame = benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert;
    bs.counters["per_bone"] = benchmark::Counter(static_cast<double>(s->skeleton.bones().size()), perFrame);
    bs.counters["per_vertex"] = benchmark::Counter(static_cast<double>(list.vertices.size()), perFrame);
    bs.counters["vertices"] = static_cast<double>(list.vertices.size());
    bs.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    bs.counters["events"] = events;
}

void BM_SkeletonRunningFrame(benchmark::State& bs) { runFrames(bs, skeletonJson()); }
BENCHMARK(BM_SkeletonRunningFrame);

void BM_SkeletonMeshRunningFrame(benchmark::State& bs) { runFrames(bs, meshSkeletonJson()); }
BENCHMARK(BM_SkeletonMeshRunningFrame);

void BM_SkeletonMeshIkRunningFrame(benchmark::State& bs) { runFrames(bs, meshIkSkeletonJson()); }
BENCHMARK(BM_SkeletonMeshIkRunningFrame);

// A stopped skeleton: no animation on its state, so a frame's state calls return at once.
void BM_SkeletonStoppedState(benchmark::State& bs) {
    auto s = load(atlasText(), skeletonJson());
    for (auto _ : bs) {
        s->state.update(1.0f / 60);
        s->state.apply(s->skeleton);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SkeletonStoppedState);

void BM_SkeletonLoad(benchmark::State& bs) {
    std::string atlas = atlasText(), json = skeletonJson();
    for (auto _ : bs) {
        auto s = load(atlas, json);
        s->state.setAnimation(0, "walk", true);
        benchmark::DoNotOptimize(s.get());
    }
}
BENCHMARK(BM_SkeletonLoad)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
