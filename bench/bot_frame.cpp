// The autoplay bot's share of a race frame: its look at what the race camera shows and its
// plan over the stretch ahead, on a level of the hard tier played by the bot, once the race
// has run for two seconds. Reports the median CPU time of a look and a plan together and the
// allocations they make per frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "allocation_counter.h"
#include "game/bot/bot_planner.h"
#include "game/bot/bot_view.h"
#include "game/camera/my_smooth_follow.h"
#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "level_run.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"

namespace {

constexpr int kSettleFrames = 120;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void botFrame(benchmark::State& state) {
    bench::LevelRun run({});
    if (!run.startRace(60 * 60)) {
        state.SkipWithError("the race never started");
        return;
    }
    run.step(kSettleFrames);
    VantorGame::BotView view;
    VantorGame::BotPlanner planner;
    std::vector<double> frames;
    frames.reserve(60 * 60);
    std::size_t allocations = 0;
    for (auto _ : state) {
        while (run.racing()) {
            run.step();
            if (!run.racing()) break;
            const VantorGame::ControlPlayer& racer = *VantorGame::SceneManager::Instance->player;
            const platform::Camera* camera =
                racer.cameraFollow ? racer.cameraFollow->node()->getComponent<platform::Camera>()
                                   : platform::Camera::main();
            const platform::Vec3 at = racer.node()->position();
            const std::size_t before = bench::allocationCount();
            const double start = cpuSeconds();
            view.look(*camera, at, platform::Time::deltaTime());
            benchmark::DoNotOptimize(
                planner.plan(view.objects(),
                             {at, racer.pointColor, racer.minZ, racer.maxZ, racer.maxPhysicSpeed}));
            frames.push_back(cpuSeconds() - start);
            // The first frames fill the lists the bot keeps.
            if (frames.size() > 1) allocations += bench::allocationCount() - before;
        }
        double total = 0;
        for (double f : frames) total += f;
        state.SetIterationTime(total);
    }
    if (frames.size() < 2) {
        state.SkipWithError("the race ended before it was measured");
        return;
    }
    const auto middle = frames.begin() + static_cast<std::ptrdiff_t>(frames.size() / 2);
    std::nth_element(frames.begin(), middle, frames.end());
    state.counters["median_cpu_ms"] = *middle * 1e3;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames.size() - 1);
    state.counters["frames"] = static_cast<double>(frames.size());
}

BENCHMARK(botFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
