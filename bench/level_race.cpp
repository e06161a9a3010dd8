// A whole race of Level_001, headless: the CPU time of each frame from the start of the run
// to the finish line (median and slowest), and the heap allocations per frame while racing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "game/game.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/platform_types.h"
#include "platform/testing/harness.h"

namespace {

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool levelEnded(platform::Harness& h) {
    const auto& lines = h.log().lines();
    return std::any_of(lines.begin(), lines.end(),
                       [](const auto& line) { return line.text.rfind("level 1 ", 0) == 0; });
}

// A finger held in the middle of the screen from the end of the countdown: the racer keeps
// to the middle lane and fires all the way, which finishes Level_001.
constexpr int kFingerDownFrame = 150;
// Racing in earnest, for the allocation count: past the first chunk, before the finish.
constexpr int kSteadyFrom = 400;
constexpr int kSteadyTo = 1300;

void BM_LevelOneRace(benchmark::State& state) {
    platform::registerPlatformTypes(platform::Harness().assetsPath());
    VantorGame::registerGameTypes();
    std::vector<double> frameTimes;
    std::size_t steadyAllocations = 0;
    int steadyFrames = 0;
    int frames = 0;
    for (auto _ : state) {
        platform::Harness h;
        h.app().addSystem(std::make_unique<platform::InputSystem>());
        platform::Scenes::load("Level_001");
        frameTimes.clear();
        for (frames = 0; frames < 3000 && !levelEnded(h); ++frames) {
            if (frames == kFingerDownFrame)
                platform::Input::simulateTouch(0, {540, 700}, platform::TouchPhase::Began);
            const std::size_t allocationsBefore = bench::allocationCount();
            const double start = threadCpuSeconds();
            h.step();
            frameTimes.push_back(threadCpuSeconds() - start);
            if (frames >= kSteadyFrom && frames < kSteadyTo) {
                steadyAllocations += bench::allocationCount() - allocationsBefore;
                ++steadyFrames;
            }
        }
        if (!levelEnded(h)) state.SkipWithError("the race did not end");
    }
    std::vector<double> sorted = frameTimes;
    std::sort(sorted.begin(), sorted.end());
    state.counters["frames"] = frames;
    state.counters["median_frame_us"] = sorted.empty() ? 0 : sorted[sorted.size() / 2] * 1e6;
    state.counters["p99_frame_us"] = sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100] * 1e6;
    state.counters["allocs_per_frame"] =
        steadyFrames == 0
            ? 0
            : static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames);
}
BENCHMARK(BM_LevelOneRace)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
