// Engine cost of the frame: components with an empty per-frame step, and waiting tasks.

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/testing/harness.h"

namespace {

class EmptyUpdate : public platform::Component {
public:
    void update() override { benchmark::DoNotOptimize(this); }
};

// Never finishes, so the number of waiting tasks stays the same from frame to frame.
platform::Task waitEveryFrame() {
    for (;;) co_await platform::wait::nextFrame();
}

// The wait is due again at the next frame as long as a frame lasts longer than 1 ms.
platform::Task waitGameTime() {
    for (;;) co_await platform::wait::seconds(0.001);
}

void BM_FrameOf10kComponents(benchmark::State& state) {
    platform::Harness h;
    platform::Scenes::create("Bench");
    const int count = 10000;
    // 1000 nodes with 10 components each make the 10000.
    for (int i = 0; i < count / 10; ++i) {
        platform::Node* n = platform::Node::create("N");
        for (int j = 0; j < 10; ++j) n->addComponent<EmptyUpdate>();
    }
    h.step(3);  // starts done, lists settled
    // Read after the settling frames, so that building the scene does not count as a cost per
    // frame.
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) h.step(1);
    const std::size_t allocations = bench::allocationCount() - before;
    state.counters["components"] = count;
    // The rate is count times iterations over the measured time, and inverting it gives the time
    // for one component: a frame of 50 us comes to 5 ns each.
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameOf10kComponents)->Unit(benchmark::kMicrosecond);

void BM_Resume10kWaitingTasks(benchmark::State& state) {
    platform::Harness h;
    platform::Scenes::create("Bench");
    auto* host = platform::Node::create("Host")->addComponent<EmptyUpdate>();
    // Argument 1 picks the game time wait, 0 the next frame wait. One host owns all the tasks, so
    // its own empty update adds next to nothing to the frame.
    const bool gameTime = state.range(0) == 1;
    for (int i = 0; i < 10000; ++i) host->startTask(gameTime ? waitGameTime() : waitEveryFrame());
    h.step(3);
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) h.step(1);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocationCount() - before) /
                                         static_cast<double>(state.iterations());
}
BENCHMARK(BM_Resume10kWaitingTasks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
