// Start-up and memory of the game, each run in a process of its own (this program started
// again with --child): wall time from the process's start to the first frame of the main
// menu with the splash's minimum time at 0, then the peak resident memory once a level has
// raced for twenty seconds, headless and drawn offscreen at 540 x 960 and 1080 x 1920 (the
// software renderer on two threads unless LP_NUM_THREADS says otherwise). menu_rss_MB is
// what the process holds at the main menu, so the difference is what the race adds.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/flow/game_manager.h"
#include "level_run.h"

namespace {

constexpr const char* kChildFlag = "--child";
std::string selfPath;

double secondsSince(const timespec& start) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec - start.tv_sec) +
           static_cast<double>(now.tv_nsec - start.tv_nsec) * 1e-9;
}

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Prints "start-seconds menu-peak-kilobytes peak-kilobytes", or nothing when the game does not
// get there. A width of 0 runs headless.
int runChild(const timespec& spawned, int width, int height) {
    bench::LevelRun run({.drawn = width > 0,
                         .width = width > 0 ? width : 540,
                         .height = height > 0 ? height : 960,
                         .splashSeconds = 0});
    if (!run.reachMainMenu(60 * 30)) return 1;
    const double start = secondsSince(spawned);
    const long atMenu = peakKilobytes();
    if (!run.startRace(60 * 60)) return 1;
    run.step(60 * 20);
    std::printf("%.6f %ld %ld\n", start, atMenu, peakKilobytes());
    return 0;
}

void levelMemory(benchmark::State& state, int width, int height) {
    double start = 0;
    long menuKilobytes = 0;
    long peak = 0;
    for (auto _ : state) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const std::string command = selfPath + " " + kChildFlag + " " + std::to_string(now.tv_sec) +
                                    " " + std::to_string(now.tv_nsec) + " " +
                                    std::to_string(width) + " " + std::to_string(height) +
                                    " 2>/dev/null";
        FILE* child = popen(command.c_str(), "r");
        if (child == nullptr ||
            std::fscanf(child, "%lf %ld %ld", &start, &menuKilobytes, &peak) != 3) {
            if (child != nullptr) pclose(child);
            state.SkipWithError("the game did not reach the main menu and a race");
            return;
        }
        pclose(child);
        state.SetIterationTime(start);
    }
    state.counters["start_s"] = start;
    state.counters["menu_rss_MB"] = static_cast<double>(menuKilobytes) / 1024.0;
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
}

void startAndMemory(benchmark::State& state) { levelMemory(state, 0, 0); }
void drawnLevelMemory(benchmark::State& state) {
    levelMemory(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(startAndMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(drawnLevelMemory)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // Read by Mesa when the first context is made.
    setenv("LP_NUM_THREADS", "2", 0);
    if (argc == 6 && std::strcmp(argv[1], kChildFlag) == 0) {
        const timespec spawned{std::atol(argv[2]), std::atol(argv[3])};
        return runChild(spawned, std::atoi(argv[4]), std::atoi(argv[5]));
    }
    selfPath = argv[0];
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
