#include "check_levels.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "exit_status.h"
#include "game/race/scene_manager.h"
#include "tools/levels/difficulty.h"
#include "tools/levels/level_check.h"

namespace {

constexpr const char* kFailedLevelsDir = "failed-levels";

// Relative to the working directory: level 7 gives failed-levels/level_7. The child writes there
// and the parent's replay hint names the same path.
std::filesystem::path levelDataDir(int level) {
    return std::filesystem::path(kFailedLevelsDir) / ("level_" + std::to_string(level));
}

VantorGame::LevelCheck playLevel(int level, const VantorApp::CommandLineOptions& options,
                                 const std::filesystem::path& assetsDir,
                                 const std::filesystem::path& dataDir) {
    VantorGame::LevelCheckOptions check;
    check.shooting = !options.noShoot;
    // Rivals breaking a row the bot cannot pass without shooting would prove nothing of it.
    check.rivals = !options.noRivals && !options.noShoot;
    check.dieAndContinue = options.continueAfterDeath;
    if (options.mapsDir) {
        char name[32];
        std::snprintf(name, sizeof name, "level_%03d.png", level);
        check.mapFile = std::filesystem::path(*options.mapsDir) / name;
    }
    return VantorGame::checkLevel(level, check, assetsDir, dataDir);
}

// One level in a child process. Its line to the parent starts with two flags, completed
// ("1"/"0", or "E" when the check itself broke down) and whether the level needs shooting,
// then the bot's shots and a space.
struct Child {
    int level = 0;
    pid_t pid = -1;
    int out = -1;
};

Child startLevel(int level, const VantorApp::CommandLineOptions& options,
                 const std::filesystem::path& assetsDir) {
    int fds[2];
    if (pipe(fds) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    const pid_t pid = fork();
    if (pid < 0) throw std::system_error(errno, std::generic_category(), "fork");
    if (pid == 0) {
        close(fds[0]);
        int status = 3;
        std::string line;
        const std::filesystem::path dataDir = levelDataDir(level);
        try {
            std::filesystem::remove_all(dataDir);
            std::filesystem::create_directories(dataDir);
            // The game's log goes beside the touch log, apart from the report.
            const int log = open((dataDir / "log.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (log >= 0) {
                dup2(log, STDOUT_FILENO);
                dup2(log, STDERR_FILENO);
                close(log);
            }
            const VantorGame::LevelCheck outcome = playLevel(level, options, assetsDir, dataDir);
            // A map or a log that could not be written fails the check: the run promised it.
            const bool wrote = outcome.unwritten.empty();
            line = std::string(!wrote                     ? "E"
                               : outcome.report.completed ? "1"
                                                          : "0") +
                   (outcome.needsShooting ? "1 " : "0 ") + std::to_string(outcome.report.shots) +
                   " " + VantorGame::reportLine(outcome.report);
            for (const std::string& what : outcome.unwritten) line += "; " + what;
            line += "\n";
            status = 0;
            if (wrote && (outcome.report.completed || options.noShoot))
                std::filesystem::remove_all(dataDir);
        } catch (const std::exception& e) {
            line = "E0 0 level " + std::to_string(level) + ": FAILED at 0% (" + e.what() + ")\n";
        }
        const ssize_t written = write(fds[1], line.data(), line.size());
        close(fds[1]);
        _exit(written == static_cast<ssize_t>(line.size()) ? status : 3);
    }
    close(fds[1]);
    return {level, pid, fds[0]};
}

// The child's line, or a failure naming how the child ended.
std::string finishLevel(const Child& child) {
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(child.out, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(child.out);
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (text.size() > 3) return text;
    const std::string how = WIFSIGNALED(status)
                                ? "killed by signal " + std::to_string(WTERMSIG(status))
                                : "exited with status " + std::to_string(WEXITSTATUS(status));
    return "E0 0 level " + std::to_string(child.level) + ": FAILED at 0% (the check " + how + ")";
}

// Made once before any level runs: each level's child would otherwise fail on its own.
// Empty, or why the maps cannot go there.
std::string prepareMapsFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot make the maps folder " + folder.string() + ": " + ec.message();
    if (!std::filesystem::is_directory(folder, ec))
        return "the maps folder " + folder.string() + " is not a folder";
    if (access(folder.c_str(), W_OK) != 0) {
        return "cannot write in the maps folder " + folder.string() + ": " +
               std::generic_category().message(errno);
    }
    return {};
}

}  // namespace

int runCheckLevels(const VantorApp::CommandLineOptions& options,
                   const std::filesystem::path& assetsDir) {
    if (options.mapsDir) {
        const std::string problem = prepareMapsFolder(*options.mapsDir);
        if (!problem.empty()) {
            std::fprintf(stderr, "vantor: %s\n", problem.c_str());
            return VantorApp::kCannotStartExitCode;
        }
    }
    // Wide enough that the level after the last one a player reaches is no overflow.
    const std::int64_t first = options.firstLevel;
    const std::int64_t last = options.lastLevel;
    const std::int64_t total = last - first + 1;
    const auto jobs = std::max<std::int64_t>(
        1, std::min<std::int64_t>(total, std::thread::hardware_concurrency()));
    std::fflush(stdout);

    std::map<std::int64_t, Child> running;
    std::map<std::int64_t, std::string> done;
    std::int64_t next = first;
    std::int64_t printed = first;
    int completed = 0;
    int needShooting = 0;
    int diedNeedingShooting = 0;
    int checkErrors = 0;
    std::vector<VantorGame::LevelShots> shots;
    std::string needNoShooting;
    // How often the player finished in each place, in races with rivals.
    std::map<int, int> places;
    while (printed <= last) {
        while (next <= last && static_cast<std::int64_t>(running.size()) < jobs) {
            running.emplace(next, startLevel(static_cast<int>(next), options, assetsDir));
            ++next;
        }
        // The oldest level first, so the lines come out in order.
        auto oldest = running.begin();
        done[oldest->first] = finishLevel(oldest->second);
        running.erase(oldest);
        for (auto it = done.find(printed); it != done.end(); it = done.find(printed)) {
            const bool ok = it->second[0] == '1';
            const bool needs = it->second[1] == '1';
            completed += ok ? 1 : 0;
            checkErrors += it->second[0] == 'E' ? 1 : 0;
            needShooting += needs ? 1 : 0;
            diedNeedingShooting += needs && !ok ? 1 : 0;
            if (!needs && it->second[0] != 'E')
                needNoShooting += (needNoShooting.empty() ? "" : ", ") + std::to_string(printed);
            const std::size_t report = it->second.find(' ', 3);
            if (ok) {
                shots.push_back({static_cast<int>(printed),
                                 std::atoi(it->second.substr(3, report - 3).c_str())});
            }
            std::printf("%s\n", it->second.c_str() + report + 1);
            int place = 0;
            int racers = 0;
            if (const auto at = it->second.rfind(", place ");
                at != std::string::npos &&
                std::sscanf(it->second.c_str() + at, ", place %d/%d", &place, &racers) == 2) {
                ++places[place];
            }
            const std::filesystem::path touchLog =
                levelDataDir(static_cast<int>(printed)) / VantorGame::kTouchLogFileName;
            if (!ok && !options.noShoot && std::filesystem::exists(touchLog)) {
                std::fprintf(stderr, "level %lld: replay with vantor --replay %s\n",
                             static_cast<long long>(printed), touchLog.c_str());
            }
            std::fflush(stdout);
            done.erase(it);
            ++printed;
        }
    }
    if (options.noShoot) {
        // A level needs shooting when its track has a row of targets that leaves no gap.
        // Those that need none are named, not failed: a bot that cannot shoot may finish them.
        std::printf(
            "no-shoot bot died on %d/%d levels that need shooting%s\n", diedNeedingShooting,
            needShooting,
            needNoShooting.empty() ? "" : ("; levels that need none: " + needNoShooting).c_str());
        // A check that broke down proves nothing either way.
        return diedNeedingShooting == needShooting && checkErrors == 0 ? 0 : 1;
    }
    const std::string curve =
        VantorGame::difficultyLine(shots, static_cast<int>(first), static_cast<int>(last));
    if (!curve.empty()) std::printf("%s\n", curve.c_str());
    std::printf("%d/%lld levels completed\n", completed, static_cast<long long>(total));
    if (!places.empty()) {
        std::string line = "places:";
        const int worst = places.rbegin()->first;
        for (int place = 1; place <= std::max(worst, 4); ++place) {
            line += (place > 1 ? ", " : " ") + VantorGame::SceneManager::PositionText(place - 1) +
                    " " + std::to_string(places[place]);
        }
        std::printf("%s\n", line.c_str());
    }
    return completed == total ? 0 : 1;
}
