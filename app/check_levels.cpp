#include "check_levels.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "game/bot/autoplay_bot.h"
#include "game/bot/level_map.h"
#include "game/bot/race_watch.h"
#include "game/flow/progress_file.h"
#include "game/game.h"
#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "platform/core/application.h"
#include "platform/core/find_objects.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/data/json_scene_reader.h"
#include "platform/input/input.h"
#include "platform/input/touch_log.h"
#include "platform/platform_types.h"
#include "platform/services/data_folder.h"

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
// Splash, menus and the countdown, then the longest level with room to spare.
constexpr int kMaxFrames = 60 * 150;
constexpr const char* kFailedLevelsDir = "failed-levels";

// On a fixed clock each frame waits for the scene files read in the background, so a run
// repeats frame for frame.
class AwaitSceneReads final : public platform::EngineSystem {
public:
    void pollEvents(platform::Application& app) override { app.finishSceneReads(); }
};

std::filesystem::path levelDataDir(int level) {
    return std::filesystem::path(kFailedLevelsDir) / ("level_" + std::to_string(level));
}

VantorGame::LevelMap mapOfTrack(float startX, float finishX) {
    VantorGame::LevelMap map;
    map.startX = startX - 10;
    map.endX = finishX + 30;
    map.objects = VantorGame::trackContents();
    // The chunks the track was built of, and the start piece.
    platform::findFirstComponent([&](const platform::Component& c) {
        if (const auto* chunk = dynamic_cast<const VantorGame::TerrainChunk*>(&c)) map.chunkStarts.push_back(chunk->LeftHook().x);
        return false;
    });
    std::sort(map.chunkStarts.begin(), map.chunkStarts.end());
    return map;
}

// Whether some row of targets leaves no gap the racer fits through.
bool needsShooting(const std::vector<VantorGame::SeenObject>& things, float minZ, float maxZ) {
    std::vector<const VantorGame::SeenObject*> targets;
    for (const auto& o : things) {
        if (o.kind == VantorGame::SeenKind::Target) targets.push_back(&o);
    }
    constexpr float kRacerWidth = 1.0f;
    for (const auto* row : targets) {
        // The lanes blocked where this target stands, by it and by what overlaps it along x.
        std::vector<std::pair<float, float>> blocked;
        for (const auto* o : targets) {
            if (std::abs(o->center.x - row->center.x) > o->extents.x + row->extents.x) continue;
            blocked.emplace_back(std::min(o->pathMinZ, o->center.z) - o->extents.z,
                                 std::max(o->pathMaxZ, o->center.z) + o->extents.z);
        }
        std::sort(blocked.begin(), blocked.end());
        float free = minZ - kRacerWidth * 0.5f;
        bool gap = false;
        for (const auto& [from, to] : blocked) {
            if (from - free >= kRacerWidth) gap = true;
            free = std::max(free, to);
        }
        if (maxZ + kRacerWidth * 0.5f - free >= kRacerWidth) gap = true;
        if (!gap) return true;
    }
    return false;
}

// Plays one level in this process from the game's start, the bot tapping Play.
struct Outcome {
    VantorGame::LevelReport report;
    bool needsShooting = false;
};

Outcome playLevel(int level, const VantorApp::CommandLineOptions& options, const std::filesystem::path& assetsDir,
                  const std::filesystem::path& dataDir) {
    VantorGame::saveProgress(dataDir / "playerInfo.dat", {level, 0});

    platform::registerPlatformTypes(assetsDir.string());
    VantorGame::registerGameTypes();
    platform::ApplicationConfig config;
    config.persistentDataPath = dataDir.string();
    config.streamingAssetsPath = (assetsDir / "streaming").string();
    config.assetsPath = assetsDir.string();
    config.sceneReader = std::make_unique<platform::JsonSceneReader>(config.assetsPath);
    config.clock = [t = -kFrameTime]() mutable { return t += kFrameTime; };
    platform::Application app(std::move(config));
    platform::openDataFolder(app);
    app.addSystem(std::make_unique<AwaitSceneReads>());
    app.addSystem(std::make_unique<platform::InputSystem>());
    app.addSystem(std::make_unique<platform::TouchRecorder>(dataDir / "touches.jsonl"));

    Outcome outcome;
    outcome.report.level = level;
    platform::Scenes::load("entryScene");
    app.step();
    if (!platform::Scenes::isLoaded("entryScene")) {
        outcome.report.cause = "the scene entryScene did not load";
        return outcome;
    }
    platform::Node* botNode = platform::Node::create("Autoplay");
    platform::Scenes::dontDestroyOnLoad(botNode);
    auto* bot = botNode->addComponent<VantorGame::AutoplayBot>();
    bot->shooting = !options.noShoot;
    bot->playMenus = true;

    std::optional<VantorGame::RaceWatch> watch;
    VantorGame::LevelMap map;
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        app.step();
        VantorGame::SceneManager* race = VantorGame::SceneManager::Instance.get();
        if (!watch && race != nullptr && race->player && race->finishLine && race->player->IsRunning()) {
            const float finishX = race->finishLine->node()->position().x;
            watch.emplace(*race->player, finishX, level);
            outcome.needsShooting = needsShooting(VantorGame::trackContents(), race->player->minZ, race->player->maxZ);
            if (options.mapsDir) map = mapOfTrack(race->player->node()->position().x, finishX);
        }
        if (!watch) continue;
        watch->step(static_cast<float>(kFrameTime));
        if (watch->over()) break;
    }
    if (!watch) {
        outcome.report.cause = "the race never started";
        return outcome;
    }
    watch->stop("out of time");
    const VantorGame::LevelReport& report = outcome.report = watch->report();
    if (options.mapsDir) {
        map.path = watch->path();
        map.shots = watch->shots();
        map.died = !report.completed;
        std::filesystem::create_directories(*options.mapsDir);
        char name[32];
        std::snprintf(name, sizeof name, "level_%03d.png", level);
        VantorGame::writeLevelMap(map, (std::filesystem::path(*options.mapsDir) / name).string());
    }
    return outcome;
}

// One level in a child process; the parent reads its report line and whether it completed.
struct Child {
    int level = 0;
    pid_t pid = -1;
    int out = -1;
};

Child startLevel(int level, const VantorApp::CommandLineOptions& options, const std::filesystem::path& assetsDir) {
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
            const Outcome outcome = playLevel(level, options, assetsDir, dataDir);
            line = std::string(outcome.report.completed ? "1" : "0") + (outcome.needsShooting ? "1 " : "0 ") +
                   VantorGame::reportLine(outcome.report) + "\n";
            status = 0;
            if (outcome.report.completed || options.noShoot) std::filesystem::remove_all(dataDir);
        } catch (const std::exception& e) {
            line = "01 level " + std::to_string(level) + ": FAILED at 0% (" + e.what() + ")\n";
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
    for (ssize_t n; (n = read(child.out, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(child.out);
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (text.size() > 3) return text;
    const std::string how = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                                : "exited with status " + std::to_string(WEXITSTATUS(status));
    return "01 level " + std::to_string(child.level) + ": FAILED at 0% (the check " + how + ")";
}

}  // namespace

int runCheckLevels(const VantorApp::CommandLineOptions& options, const std::filesystem::path& assetsDir) {
    const int first = options.firstLevel;
    const int last = options.lastLevel;
    const int total = last - first + 1;
    const int jobs = std::max(1, std::min(total, static_cast<int>(std::thread::hardware_concurrency())));
    std::fflush(stdout);

    std::map<int, Child> running;
    std::map<int, std::string> done;
    int next = first;
    int printed = first;
    int completed = 0;
    int needShooting = 0;
    int diedNeedingShooting = 0;
    while (printed <= last) {
        while (next <= last && static_cast<int>(running.size()) < jobs) {
            running.emplace(next, startLevel(next, options, assetsDir));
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
            needShooting += needs ? 1 : 0;
            diedNeedingShooting += needs && !ok ? 1 : 0;
            std::printf("%s\n", it->second.c_str() + 3);
            if (!ok && !options.noShoot) {
                std::fprintf(stderr, "level %d: replay with vantor --data-dir %s --replay %s\n", printed,
                             levelDataDir(printed).c_str(), (levelDataDir(printed) / "touches.jsonl").c_str());
            }
            std::fflush(stdout);
            done.erase(it);
            ++printed;
        }
    }
    if (options.noShoot) {
        // A level needs shooting when its track has a row of targets that leaves no gap.
        std::printf("no-shoot bot died on %d/%d levels that need shooting\n", diedNeedingShooting, needShooting);
        return diedNeedingShooting == needShooting ? 0 : 1;
    }
    std::printf("%d/%d levels completed\n", completed, total);
    return completed == total ? 0 : 1;
}
