// The physics of a race, without the game: a runner crossing 200 ground boxes and 300 targets
// with trigger zones, snapping to the ground with a raycast every frame, and firing pooled
// bullets that continuous collision sweeps into the targets. 6000 frames of 1/60 s with one
// physics step each, headless. The runner carries a kinematic body, as the racer does, so its
// trigger meets the zones; a bullet goes back to the pool 1.5 s after its first hit, or after
// 3 s of striking nothing, as the game's do, so the pool never runs dry.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "allocation_counter.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/contact_listener.h"
#include "platform/physics/physics.h"
#include "platform/testing/harness.h"

// Bullet's count of steps it swept for a fast body (and cut short when the sweep hit).
extern int gNumClampedCcdMotions;

namespace {

using namespace platform;

constexpr int kGroundLayer = 11;
constexpr int kFrames = 6000;
constexpr int kSettleFrames = 120;  // allocations are counted after these
constexpr double kFrameTime = 1.0 / 60.0;
constexpr double kAfterHitSeconds = 1.5;
constexpr double kFlightSeconds = 3;

struct Counts {
    long long bulletHits = 0;
    long long triggerEntries = 0;
    long long rayHits = 0;
};

class Bullet : public Component, public ContactListener {
public:
    Counts* counts = nullptr;
    double firstHit = -1;
    double firedAt = 0;
    void onCollisionEnter(const Collision&) override {
        ++counts->bulletHits;
        // Later contacts leave the stamp alone, so a bullet that keeps bouncing still retires 1.5
        // s after its first hit.
        if (firstHit < 0) firstHit = Time::time();
    }
};

class Runner : public Component, public ContactListener {
public:
    Counts* counts = nullptr;
    std::vector<Bullet*> pool;
    int frame = 0;

    void onTriggerEnter(Collider&) override { ++counts->triggerEntries; }

    void update() override {
        const float dt = Time::deltaTime();
        const auto t = static_cast<float>(Time::time());
        Vec3 p = node()->position();
        p.x += 40 * dt;
        p.z = 3 * std::sin(t);
        RaycastHit hit;
        if (Physics::raycast(p + Vec3{0, 1, 0}, {0, -1, 0}, 1001, 1u << kGroundLayer, hit)) {
            ++counts->rayHits;
            p.y = hit.point.y;
        }
        node()->setPosition(p);
        for (Bullet* b : pool) {
            const bool spent = b->firstHit >= 0 && Time::time() - b->firstHit >= kAfterHitSeconds;
            const bool lost = b->firstHit < 0 && Time::time() - b->firedAt >= kFlightSeconds;
            if (b->node()->activeSelf() && (spent || lost)) {
                b->firstHit = -1;
                b->node()->setActive(false);
            }
        }
        if (frame++ % 6 == 0) fire(p);
    }

    void fire(Vec3 from) {
        for (Bullet* b : pool) {
            if (b->node()->activeSelf()) continue;
            b->node()->setPosition(from + Vec3{1, 0.5f, 0});
            b->node()->setActive(true);
            b->firedAt = Time::time();
            auto* body = b->getComponent<Rigidbody>();
            body->setVelocity(Vec3::zero());
            body->setAngularVelocity(Vec3::zero());
            body->addForce({500, 0, 0}, ForceMode::Impulse);
            return;
        }
    }
};

void buildRace(Counts& counts) {
    for (int layer = 0; layer < 32; ++layer) Physics::ignoreLayerCollision(kGroundLayer, layer);
    for (int i = 0; i < 200; ++i) {
        Node* ground = Node::create("Ground");
        ground->setLayer(kGroundLayer);
        ground->setPosition({20.0f * static_cast<float>(i), -0.5f, 0});
        ground->addComponent<BoxCollider>()->size = {20, 1, 8};
    }
    const float lanes[] = {-2, 0, 2};
    for (int i = 0; i < 300; ++i) {
        Node* target = Node::create("Target");
        target->setPosition({30 + 6.0f * static_cast<float>(i), 0.5f, lanes[i % 3]});
        target->addComponent<BoxCollider>();
        Node* zone = Node::create("Zone", target);
        auto* trigger = zone->addComponent<BoxCollider>();
        trigger->size = {1.2f, 2, 1.2f};
        trigger->isTrigger = true;
    }
    Node* runnerNode = Node::create("Runner");
    auto* carrier = runnerNode->addComponent<Rigidbody>();
    carrier->isKinematic = true;
    carrier->useGravity = false;
    auto* box = runnerNode->addComponent<BoxCollider>();
    box->size = {0.8f, 1.8f, 0.8f};
    box->isTrigger = true;
    auto* runner = runnerNode->addComponent<Runner>();
    runner->counts = &counts;
    for (int i = 0; i < 40; ++i) {
        Node* b = Node::create("Bullet");
        b->addComponent<SphereCollider>()->radius = 0.15f;
        auto* body = b->addComponent<Rigidbody>();
        body->mass = 5;
        body->useGravity = false;
        auto* bullet = b->addComponent<Bullet>();
        bullet->counts = &counts;
        runner->pool.push_back(bullet);
        b->setActive(false);
    }
}

void raceWorkload(benchmark::State& state) {
    Counts counts;
    long long sweeps = 0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            HarnessOptions options;
            options.frameTime = kFrameTime;
            Harness h(options);
            Time::setFixedDeltaTime(static_cast<float>(kFrameTime));
            Scenes::create("Race");
            counts = {};
            buildRace(counts);
            const int sweepsBefore = gNumClampedCcdMotions;
            state.ResumeTiming();
            h.step(kSettleFrames);  // pool, pairs and caches settle
            const std::size_t allocationsBefore = bench::allocationCount();
            h.step(kFrames - kSettleFrames);
            state.PauseTiming();
            allocations = bench::allocationCount() - allocationsBefore;
            sweeps = gNumClampedCcdMotions - sweepsBefore;
        }
        state.ResumeTiming();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(kFrames) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.counters["bulletHits"] = static_cast<double>(counts.bulletHits);
    state.counters["triggerEntries"] = static_cast<double>(counts.triggerEntries);
    state.counters["rayHits"] = static_cast<double>(counts.rayHits);
    state.counters["clampedCcdMotions"] = static_cast<double>(sweeps);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(kFrames - kSettleFrames);
}
BENCHMARK(raceWorkload)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
