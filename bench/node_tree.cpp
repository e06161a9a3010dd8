// Walks over node trees: destroying a deep chain (each node marked once, not once per
// ancestor), switching a wide tree off and on, and the lookups that search a subtree or the
// loaded scenes.

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "platform/core/find_objects.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/testing/harness.h"

namespace {

using namespace platform;

class Marker : public Component {};
// Never added to a node, so a search for it finds nothing and cannot stop early at a match.
class Absent : public Component {};

// The root counts towards the depth, which is why the loop starts at 1: a depth of 100 is the root
// and 99 links. A depth of 1 or less still gives the root alone.
Node* chain(int depth) {
    Node* root = Node::create("Chain");
    Node* tip = root;
    for (int i = 1; i < depth; ++i) tip = Node::create("Link", tip);
    return root;
}

// A scene holding `groups` groups of ten leaves, each leaf with a marker, one frame on.
struct WideScene {
    // The harness is a member, so it is already built when this body creates the scene. An
    // argument of 100 gives 1 + 100 + 1000 = 1101 nodes and 1000 markers.
    explicit WideScene(benchmark::State& state) {
        Scenes::create("Tree");
        root = Node::create("Wide");
        for (int g = 0; g < state.range(0); ++g) {
            Node* group = Node::create("Group", root);
            for (int l = 0; l < 10; ++l) Node::create("Leaf", group)->addComponent<Marker>();
        }
        h.step();
    }

    Harness h;
    Node* root = nullptr;
};

// One operation is one pass of the caller's loop, so an off and on pair, or two lookups together,
// count as one. Take the earlier count after the scene is built, or its nodes are charged to the
// operations.
void reportAllocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs_per_op"] = static_cast<double>(bench::allocationCount() - before) /
                                      static_cast<double>(state.iterations());
}

void destroyDeepChain(benchmark::State& state) {
    Harness h;
    Scenes::create("Tree");
    const auto depth = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Each pass uses up its chain, so a new one is built with the clock stopped.
        state.PauseTiming();
        Node* root = chain(depth);
        state.ResumeTiming();
        Object::destroyImmediate(root);
    }
    state.counters["depth"] = depth;
}
BENCHMARK(destroyDeepChain)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

void toggleWideTree(benchmark::State& state) {
    WideScene scene(state);
    Node* root = scene.root;
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        // Ending each pass with the tree active gives the next one the same state to start from;
        // without the second call, later passes would switch off a tree that is already off.
        root->setActive(false);
        root->setActive(true);
    }
    reportAllocations(state, before);
}
BENCHMARK(toggleWideTree)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void componentsInWideTree(benchmark::State& state) {
    WideScene scene(state);
    Node* root = scene.root;
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        // The first lookup gathers the marker of each leaf, and the second measures a search of
        // the subtree that comes back with nothing.
        benchmark::DoNotOptimize(root->getComponentsInChildren<Marker>());
        benchmark::DoNotOptimize(root->getComponentInChildren<Absent>());
    }
    reportAllocations(state, before);
}
BENCHMARK(componentsInWideTree)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void findAbsentInScenes(benchmark::State& state) {
    WideScene scene(state);
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(findFirstObjectOfType<Absent>());
    reportAllocations(state, before);
}
BENCHMARK(findAbsentInScenes)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
