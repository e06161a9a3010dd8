// One physics step with contact dispatch: 200 kinematic triggers moving through 500 static
// boxes while 50 dynamic spheres are fired through the field at 100 units/s, so continuous
// collision sweeps them on every step they fly.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/node.h"
#include "platform/physics/contact_listener.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/testing/harness.h"

// Bullet's count of steps it swept for a fast body (and cut short when the sweep hit).
extern int gNumClampedCcdMotions;

namespace {

using namespace platform;

struct Counter : Component, ContactListener {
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
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 50; ++i) {
        Node* n = Node::create("Ball");
        n->addComponent<SphereCollider>()->radius = 0.4f;
        auto* rb = n->addComponent<Rigidbody>();
        rb->useGravity = false;
        n->addComponent<Counter>()->seen = &seen;
        balls.push_back(rb);
    }
    // Every tenth step the balls are fired again from the near edge, some straight into a
    // row of boxes, some down the gaps between rows.
    auto fire = [&balls] {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            balls[i]->setPosition({-5, 0, static_cast<float>(i) * 1.5f});
            balls[i]->setVelocity({100, 0, 0});
        }
    };
    PhysicsSystem& physics = PhysicsSystem::require();
    const float dt = 0.02f;
    float t = 0;
    long long step = 0;
    const int sweepsBefore = gNumClampedCcdMotions;
    for (auto _ : state) {
        if (step++ % 10 == 0) fire();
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
    state.counters["clampedCcdMotions"] =
        benchmark::Counter(static_cast<double>(gNumClampedCcdMotions - sweepsBefore),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(physicsStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
