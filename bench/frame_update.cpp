// One frame's update (input, timers, tweens, frame listeners, frees and a walk that computes
// every object's transform, no drawing) in a steady scene of N objects, M tweens moving back
// and forth with sine easing, and T repeating timers; and the heap allocations per steady
// frame, counted by a replaced global operator new (expected: 0).
#include "bench/peer_scene.h"
#include "engine/display/draw_walk.h"
#include "engine/render/renderer.h"
#include "tests/support/counting_new.h"

#include <benchmark/benchmark.h>

namespace {

// Walks the tree as a renderer would and sums the transforms, so none is optimised away.
class TransformWalk final : public eng::Renderer, eng::DrawVisitor {
public:
    void render(const eng::Group& root) override { eng::walkDrawOrder(root, *this); }
    void draw(const eng::DisplayObject&, const eng::DrawState& s) override { sum_ += s.world.tx + s.world.ty * s.alpha; }
    double sum() const { return sum_; }

private:
    double sum_ = 0;
};

void BM_FrameUpdate(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int tweened = static_cast<int>(state.range(1));
    const int timers = static_cast<int>(state.range(2));
    TransformWalk walk;
    bench::PeerScene scene(objects, tweened, timers);
    scene.engine().setRenderer(&walk);

    long frames = 0;
    long before = test::allocationCount();
    for (auto _ : state) {
        ++frames;
        scene.step();
    }
    long allocations = test::allocationCount() - before;
    benchmark::DoNotOptimize(walk.sum());
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["timer_firings"] = static_cast<double>(scene.timerFirings());
}

} // namespace

BENCHMARK(BM_FrameUpdate)->Args({200, 50, 20})->Args({2000, 500, 200})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
