// Start-up and memory of the game, each run in a process of its own (this program started
// again with --child): wall time from the process's start to the first frame of the main
// menu with the splash's minimum time at 0, then the peak resident memory once a headless
// level has raced for twenty seconds.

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

// Prints "start-seconds peak-kilobytes", or nothing when the game does not get there.
int runChild(const timespec& spawned) {
    bench::LevelRun run({.splashSeconds = 0});
    if (!run.reachMainMenu(60 * 30)) return 1;
    const double start = secondsSince(spawned);
    if (!run.startRace(60 * 60)) return 1;
    run.step(60 * 20);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.6f %ld\n", start, usage.ru_maxrss);
    return 0;
}

void startAndMemory(benchmark::State& state) {
    double start = 0;
    long peakKilobytes = 0;
    for (auto _ : state) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const std::string command = selfPath + " " + kChildFlag + " " + std::to_string(now.tv_sec) +
                                    " " + std::to_string(now.tv_nsec) + " 2>/dev/null";
        FILE* child = popen(command.c_str(), "r");
        if (child == nullptr || std::fscanf(child, "%lf %ld", &start, &peakKilobytes) != 2) {
            if (child != nullptr) pclose(child);
            state.SkipWithError("the game did not reach the main menu and a race");
            return;
        }
        pclose(child);
        state.SetIterationTime(start);
    }
    state.counters["start_s"] = start;
    state.counters["peak_rss_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
}
BENCHMARK(startAndMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0) {
        const timespec spawned{std::atol(argv[2]), std::atol(argv[3])};
        return runChild(spawned);
    }
    selfPath = argv[0];
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
