// The game's frame during a race: a level of the hard tier (every chunk template in the
// draw) played by the autoplay bot, steering and shooting, on a fixed 1/60 s clock, once the
// race has run for two seconds, until the racer dies or crosses the finish line. Headless: the
// median CPU time of a frame, and the allocations per frame over the whole race. Drawn offscreen on
// the software renderer at 540 x 960 and at the reference 1080 x 1920: the median wall time of a
// frame and the most draw calls a frame made, in full and with the automatic render scale (with the
// share of the resolution it ended at). The software renderer draws on two threads, a two-core
// phone's share, unless LP_NUM_THREADS says otherwise. With BENCH_ALLOCATION_SITES=N in the
// environment, it prints the N call stacks that allocate most while racing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "allocation_counter.h"
#include "allocation_sites.h"
#include "level_run.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_render_system.h"

namespace {

constexpr int kSettleFrames = 120;
constexpr std::size_t kMostFrames = 60 * 60;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void raceFrames(benchmark::State& state, bool drawn, int width = 540, int height = 960,
                bool autoScale = false) {
    bench::LevelRunOptions options;
    options.drawn = drawn;
    options.autoRenderScale = autoScale;
    options.width = width;
    options.height = height;
    bench::LevelRun run(options);
    if (!run.startRace(60 * 60)) {
        state.SkipWithError("the race never started");
        return;
    }
    // Allocations count from the race's first frame; times once it has settled.
    const char* sites = std::getenv("BENCH_ALLOCATION_SITES");
    if (sites != nullptr) bench::startRecordingAllocationSites();
    const std::size_t before = bench::allocationCount();
    run.step(kSettleFrames);
    std::vector<double> frames;
    frames.reserve(kMostFrames);
    int mostDrawCalls = 0;
    double (*clock)() = drawn ? wallSeconds : cpuSeconds;
    std::size_t allocations = 0;
    for (auto _ : state) {
        // Frames of the race only, up to its end.
        while (run.racing() && frames.size() < kMostFrames) {
            const double start = clock();
            run.step();
            frames.push_back(clock() - start);
            if (drawn) {
                mostDrawCalls =
                    std::max(mostDrawCalls, run.renderer()->lastFrameStats().drawCalls +
                                                run.interface()->lastFrameStats().drawCalls);
            }
        }
        allocations = bench::allocationCount() - before;
        if (sites != nullptr)
            bench::printAllocationSites(stderr, std::atoi(sites), frames.size() + kSettleFrames);
        double total = 0;
        for (double f : frames) total += f;
        state.SetIterationTime(total);
    }
    if (frames.empty()) {
        state.SkipWithError("the race ended before it was measured");
        return;
    }
    state.counters[drawn ? "median_wall_ms" : "median_cpu_ms"] = median(frames) * 1e3;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames.size() + kSettleFrames);
    state.counters["frames"] = static_cast<double>(frames.size());
    if (drawn) state.counters["most_draw_calls"] = mostDrawCalls;
    if (autoScale) state.counters["render_scale"] = run.renderer()->renderScale().scale();
}

void levelFrame(benchmark::State& state) { raceFrames(state, false); }
void drawnLevelFrame(benchmark::State& state) {
    raceFrames(state, true, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
void drawnLevelFrameAutoScale(benchmark::State& state) {
    raceFrames(state, true, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
               true);
}
BENCHMARK(levelFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(drawnLevelFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(drawnLevelFrameAutoScale)
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // Read by Mesa when the first context is made.
    setenv("LP_NUM_THREADS", "2", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
