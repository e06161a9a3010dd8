// The racer in steady play: the real character runs at 40 units a second along a track of
// rows of real targets, sweeping across the lanes while a finger holds fire, so that pooled
// bullets leave ten times a second and break the targets of its colour ahead. One iteration
// is one frame of 1/60 s; the counters give the frame's CPU time and its heap allocations.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "allocation_counter.h"
#include "game/game.h"
#include "game/racer/control_player.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/platform_types.h"
#include "platform/testing/harness.h"

namespace {

constexpr int kRows = 140;
constexpr float kRowSpacing = 30;
constexpr int kWarmUpFrames = 120;

std::string trackScene() {
    std::string nodes =
        R"({"name": "Pool", "components": [{"type": "VantorGameEngine.PoolObjectManager",
        "fields": {"objectTemplates": [{"prefab": "prefabs/bullet.json"}], "amountToBuffer": [40]}}]},
      {"name": "Camera", "position": [-37, 15, 0], "components": [{"type": "platform.Camera"}]},
      {"name": "Ground", "layer": 11, "position": [2200, -0.5, 0],
       "components": [{"type": "platform.BoxCollider", "fields": {"size": [4600, 1, 30]}}]},
      {"prefab": "prefabs/characters/boy.json", "name": "Racer",
       "overrides": [{"node": ".", "component": "VantorGame.ControlPlayer", "fields": {"pointColor": "RED"}}]})";
    // Red in every lane, so the sweeping racer always shoots a way open before it arrives.
    for (int row = 0; row < kRows; ++row) {
        const std::string x = std::to_string(40 + kRowSpacing * static_cast<float>(row));
        for (const char* z : {"-2.4", "0", "2.4"}) {
            nodes +=
                R"(, {"prefab": "prefabs/target-red.json", "position": [)" + x + ", 0, " + z + "]}";
        }
    }
    return R"({"nodes": [)" + nodes + "]}";
}

void BM_RacerSteadyPlay(benchmark::State& state) {
    platform::Harness h;
    h.app().addSystem(std::make_unique<platform::InputSystem>());
    platform::registerPlatformTypes(h.assetsPath());
    VantorGame::registerGameTypes();
    platform::Scene* scene = h.loadSceneText(trackScene(), "Track");
    auto* racer = scene->findPath("Racer")->getComponent<VantorGame::ControlPlayer>();
    h.step();
    racer->StartRace();
    platform::Input::simulateTouch(0, {540, 960}, platform::TouchPhase::Began);
    int frame = 0;
    // A slow sweep across the lanes, a tenth of the screen's width either way.
    auto sweep = [&] {
        const float x = 540 + 108 * std::sin(static_cast<float>(++frame) * 0.05f);
        platform::Input::simulateTouch(0, {x, 960}, platform::TouchPhase::Moved);
        h.step();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) sweep();
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) sweep();
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocationCount() - before) /
                                         static_cast<double>(state.iterations());
    state.counters["still_running"] = racer->IsRunning() ? 1 : 0;
}
// A whole track's worth of frames after the warm-up: 100 s of running.
BENCHMARK(BM_RacerSteadyPlay)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
