// Skeleton runtime costs: one frame of a running 30-bone skeleton (advance, pose, world
// transforms, draw list), the same for a stopped one, and loading one from its texts.
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_json.h"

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

void BM_SkeletonRunningFrame(benchmark::State& bs) {
    auto s = load(atlasText(), skeletonJson());
    int events = 0;
    s->state.onEvent = [&](eng::skel::TrackEntry&, const eng::skel::Event&) { ++events; };
    s->state.setAnimation(0, "walk", true);
    s->state.setAnimation(1, "run", true);
    s->skeleton.scaleY = -1;
    eng::skel::DrawList list;
    for (auto _ : bs) {
        frame(*s, list);
        benchmark::DoNotOptimize(list.items.data());
    }
    bs.counters["events"] = events;
}
BENCHMARK(BM_SkeletonRunningFrame);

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
