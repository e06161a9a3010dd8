// One physics step with contact dispatch: 200 kinematic triggers moving through 500 static
// boxes while 50 dynamic spheres fall onto them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/node.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/testing/harness.h"

namespace {

using namespace platform;

struct Counter : Component {
    long long* seen = nullptr;
    void onTriggerEnter(Collider&) override { ++*seen; }
    void onTriggerStay(Collider&) override { ++*seen; }
    void onCollisionStay(const Collision&) override { ++*seen; }
};

void physicsStep(benchmark::State& state) {
    Harness h;
    h.loadSceneText(R"({"nodes": []})");
    h.step();
    long long seen = 0;
    for (int i = 0; i < 500; ++i) {
        Node* n = Node::create("Static");
        n->setPosition({static_cast<float>(i % 25) * 4.0f, 0, static_cast<float>(i / 25) * 4.0f});
        n->addComponent<BoxCollider>()->size = {2, 1, 2};
    }
    std::vector<Node*> movers;
    for (int i = 0; i < 200; ++i) {
        Node* n = Node::create("Trigger");
        n->setPosition(
            {static_cast<float>(i % 20) * 5.0f, 0.5f, static_cast<float>(i / 20) * 8.0f});
        auto* c = n->addComponent<SphereCollider>();
        c->isTrigger = true;
        n->addComponent<Rigidbody>()->isKinematic = true;
        n->addComponent<Counter>()->seen = &seen;
        movers.push_back(n);
    }
    for (int i = 0; i < 50; ++i) {
        Node* n = Node::create("Ball");
        n->setPosition(
            {static_cast<float>(i % 10) * 8.0f + 1, 3, static_cast<float>(i / 10) * 16.0f + 1});
        n->addComponent<SphereCollider>()->radius = 0.4f;
        n->addComponent<Rigidbody>();
        n->addComponent<Counter>()->seen = &seen;
    }
    PhysicsSystem& physics = PhysicsSystem::require();
    const float dt = 0.02f;
    float t = 0;
    for (int i = 0; i < 50; ++i) {  // settle the balls onto the boxes
        physics.physicsStep(dt);
        physics.dispatchContacts();
    }
    for (auto _ : state) {
        t += dt;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            Vec3 p = movers[i]->position();
            p.x += std::sin(t + static_cast<float>(i)) * 0.1f;
            movers[i]->setPosition(p);
        }
        physics.physicsStep(dt);
        physics.dispatchContacts();
    }
    benchmark::DoNotOptimize(seen);
    state.counters["events"] =
        benchmark::Counter(static_cast<double>(seen), benchmark::Counter::kAvgIterations);
}
BENCHMARK(physicsStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
