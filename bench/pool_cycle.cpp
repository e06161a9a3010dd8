// Handing pooled copies out and returning them in the steady state of play: every frame a
// batch of bullets is taken from the pool and returned, and the batch returned a frame
// earlier becomes idle again.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "allocation_counter.h"
#include "framework/core/pool_object_manager.h"
#include "framework/core/register_core_types.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/testing/harness.h"

namespace {

using VantorGameEngine::PoolObjectManager;

// Takes `batch` copies and returns them, once per frame, from the per-frame pass as game code
// does.
class BulletSpawner : public platform::Component {
public:
    void update() override {
        for (int i = 0; i < batch; ++i) {
            platform::Node* copy = pool->GetObjectForType("Bullet", true);
            if (copy == nullptr) {
                ++misses;
                continue;
            }
            pool->PoolObject(copy);
        }
    }

    PoolObjectManager* pool = nullptr;
    int batch = 0;
    int misses = 0;
};

struct PoolScene {
    explicit PoolScene(int batch, bool cycling) {
        VantorGameEngine::registerFrameworkCoreTypes();
        platform::Scenes::create("Level");
        bulletTemplate = platform::Node::createDetached("Bullet");
        platform::Node* poolNode = platform::Node::create("Pool");
        poolNode->setActive(false);
        pool = poolNode->addComponent<PoolObjectManager>();
        // Templates before it, as a level's pool holds them.
        for (const char* name : {"CoinParticles", "Chunk_01", "Chunk_02"}) {
            others.push_back(platform::Node::createDetached(name));
            pool->objectTemplates.emplace_back(others.back());
        }
        pool->objectTemplates.emplace_back(bulletTemplate);
        // Two batches: one in use this frame, one still becoming idle from the last.
        pool->amountToBuffer = {1, 1, 1, 2 * batch};
        poolNode->setActive(true);
        spawner = platform::Node::create("Spawner")->addComponent<BulletSpawner>();
        spawner->pool = pool;
        h.step(4);  // prebuilt copies idle, starts done
        spawner->batch = cycling ? batch : 0;
    }
    ~PoolScene() {
        platform::Object::destroyImmediate(bulletTemplate);
        for (platform::Node* n : others) platform::Object::destroyImmediate(n);
    }
    PoolScene(const PoolScene&) = delete;
    PoolScene& operator=(const PoolScene&) = delete;

    platform::Harness h;
    platform::Node* bulletTemplate = nullptr;
    std::vector<platform::Node*> others;
    PoolObjectManager* pool = nullptr;
    BulletSpawner* spawner = nullptr;
};

void run(benchmark::State& state, bool cycling) {
    const int batch = static_cast<int>(state.range(0));
    PoolScene scene(batch, cycling);
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) scene.h.step(1);
    const double cycles = static_cast<double>(state.iterations()) * batch;
    state.counters["allocs_per_cycle"] =
        static_cast<double>(bench::allocationCount() - before) / cycles;
    state.counters["ns_per_cycle"] = benchmark::Counter(
        batch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["misses"] = scene.spawner->misses;
}

// One frame with `batch` hand-out and return cycles, the frame's own cost included.
void BM_PoolCycle(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_PoolCycle)->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond);

// The same scene with no cycles: the frame's own cost, to subtract.
void BM_PoolFrameOnly(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_PoolFrameOnly)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
