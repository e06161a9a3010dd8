// How the cost of a frame grows: with the number of live components (with a per-frame step,
// and without one), and with the number of colliders (a tenth of them moving, or only ten).
// What moves may cost in proportion; what stands still should cost nothing.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "allocation_counter.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/testing/harness.h"

namespace {

using namespace platform;

class Stepping : public Component {
public:
    void update() override { benchmark::DoNotOptimize(this); }
};

class Idle : public Component {};

HarnessOptions oneStepPerFrame() {
    HarnessOptions o;
    o.frameTime = 0.02;  // one physics step each frame
    return o;
}

void reportPerFrame(benchmark::State& state, std::size_t allocationsBefore) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - allocationsBefore) /
        static_cast<double>(state.iterations());
}

template <class C>
void frameWithComponents(benchmark::State& state) {
    Harness h;
    Scenes::create("Growth");
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count / 10; ++i) {
        Node* n = Node::create("N");
        for (int j = 0; j < 10; ++j) n->addComponent<C>();
    }
    h.step(3);
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) h.step();
    state.counters["components"] = count;
    reportPerFrame(state, before);
}

void frameWithSteppingComponents(benchmark::State& state) { frameWithComponents<Stepping>(state); }
void frameWithIdleComponents(benchmark::State& state) { frameWithComponents<Idle>(state); }
BENCHMARK(frameWithSteppingComponents)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(frameWithIdleComponents)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// range(0) colliders on a grid, range(1) of them moved a little every frame.
void frameWithColliders(benchmark::State& state) {
    Harness h(oneStepPerFrame());
    Scenes::create("Growth");
    const auto count = static_cast<int>(state.range(0));
    const auto moving = static_cast<int>(state.range(1));
    std::vector<Node*> movers;
    for (int i = 0; i < count; ++i) {
        Node* n = Node::create("Box");
        n->setPosition({static_cast<float>(i % 100) * 3.0f, 0, static_cast<float>(i / 100) * 3.0f});
        n->addComponent<BoxCollider>();
        if (i % (count / moving) == 0 && static_cast<int>(movers.size()) < moving)
            movers.push_back(n);
    }
    h.step(3);
    float t = 0;
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        t += 0.02f;
        for (Node* n : movers) {
            Vec3 p = n->position();
            p.y = 0.1f * std::sin(t);
            n->setPosition(p);
        }
        h.step();
    }
    state.counters["colliders"] = count;
    state.counters["moving"] = moving;
    reportPerFrame(state, before);
}
BENCHMARK(frameWithColliders)
    ->Args({100, 10})
    ->Args({1000, 100})
    ->Args({10000, 1000})
    ->Args({1000, 10})
    ->Args({10000, 10})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
