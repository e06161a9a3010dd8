/*
 * Runs the whole game in-process for one level and turns what happens into a LevelCheck. The data
 * folder is prepared first, then the application is built on a made-up clock and stepped until the
 * race starts. From there a RaceWatch is stepped after each frame and decides when the race is
 * over. Facts about the track are copied at the start of the race, because the scene can be
 * reloaded later, and are merged into the watch's report at the end. Output files that cannot be
 * written at the end are listed in the outcome beside the report.
 */
#include "tools/levels/level_check.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "game/bot/autoplay_bot.h"
#include "game/flow/game_manager.h"
#include "game/flow/progress_file.h"
#include "game/game.h"
#include "game/race/scene_manager.h"
#include "game/race/terrain_chunk.h"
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
#include "tools/levels/level_map.h"
#include "tools/levels/replay_start.h"

namespace VantorGame {

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
// Splash, menus and the countdown, then the longest level with room to spare.
constexpr int kMaxFrames = 60 * 150;
// Frames after the finish line is crossed for the racer to take its place there.
constexpr int kPlaceFrames = 10;

// Leaves a margin of 10 units before the racer's start and 30 past the finish line, so that both
// show on the map.
LevelMap mapOfTrack(float startX, float finishX) {
    LevelMap map;
    map.startX = startX - 10;
    map.endX = finishX + 30;
    map.objects = trackContents();
    // The chunks the track was built of, and the start piece.
    platform::findFirstComponent([&](const platform::Component& c) {
        if (const auto* chunk = dynamic_cast<const TerrainChunk*>(&c))
            map.chunkStarts.push_back(chunk->LeftHook().x);
        // Matching nothing makes the search visit all components.
        return false;
    });
    // The map draws each chunk up to the start of the next, so the starts must ascend.
    std::sort(map.chunkStarts.begin(), map.chunkStarts.end());
    return map;
}

// Sweeps across the track at each target, looking for a free lane as wide as the racer; one target
// without such a lane is enough for true. With minZ -3, maxZ 3 and a single target over -1 to 1,
// the sweep starts at -3.5 and finds 2.5 free units before the target, so no shot is needed there.
bool needsShooting(const std::vector<SeenObject>& things, float minZ, float maxZ) {
    std::vector<const SeenObject*> targets;
    for (const auto& o : things) {
        if (o.kind == SeenKind::Target) targets.push_back(&o);
    }
    constexpr float kRacerWidth = 1.0f;
    for (const auto* row : targets) {
        // The lanes blocked where this target stands, by it and by what overlaps it along x.
        std::vector<std::pair<float, float>> blocked;
        for (const auto* o : targets) {
            // Extents are half sizes, so two targets share a stretch of x when their centres are
            // no further apart than the sum of both. Touching counts as sharing.
            if (std::abs(o->center.x - row->center.x) > o->extents.x + row->extents.x) continue;
            // A moving target blocks its whole path, not just where it stands now.
            blocked.emplace_back(std::min(o->pathMinZ, o->center.z) - o->extents.z,
                                 std::max(o->pathMaxZ, o->center.z) + o->extents.z);
        }
        std::sort(blocked.begin(), blocked.end());
        // minZ and maxZ are taken as limits of the racer's centre, so half its width is added at
        // either side.
        float free = minZ - kRacerWidth * 0.5f;
        bool gap = false;
        for (const auto& [from, to] : blocked) {
            if (from - free >= kRacerWidth) gap = true;
            // A span can lie inside an earlier one: after -3 to 2, a span of -1 to 0 must not pull
            // the edge back to 0.
            free = std::max(free, to);
        }
        if (maxZ + kRacerWidth * 0.5f - free >= kRacerWidth) gap = true;
        if (!gap) return true;
    }
    return false;
}

}  // namespace

LevelCheck checkLevel(int level, const LevelCheckOptions& options,
                      const std::filesystem::path& assetsDir,
                      const std::filesystem::path& dataDir) {
    // Progress and preferences must be in the folder before it is opened and the entry scene
    // loads.
    saveProgress(dataDir / GameManager::kProgressFileName, {level, 0});
    if (!options.rivals) leaveRivalsOut(dataDir);

    platform::registerPlatformTypes(assetsDir.string());
    registerGameTypes();
    platform::ApplicationConfig config;
    config.persistentDataPath = dataDir.string();
    config.streamingAssetsPath = (assetsDir / "streaming").string();
    config.assetsPath = assetsDir.string();
    config.sceneReader = std::make_unique<platform::JsonSceneReader>(config.assetsPath);
    // Each call moves time on by one frame, however long the frame really took. Starting one frame
    // below zero makes the first reading 0, the next 1/60.
    config.clock = [t = -kFrameTime]() mutable { return t += kFrameTime; };
    platform::Application app(std::move(config));
    platform::openDataFolder(app);
    app.addSystem(std::make_unique<platform::AwaitSceneReads>());
    const std::filesystem::path touchLog = dataDir / kTouchLogFileName;
    // Owned by the application; stays null in a replay, which records nothing.
    platform::TouchRecorder* recorder = nullptr;
    if (options.replay) {
        app.addSystem(
            std::make_unique<platform::TouchReplay>(platform::readTouchLog(*options.replay)));
    } else {
        app.addSystem(std::make_unique<platform::InputSystem>());
        auto system = std::make_unique<platform::TouchRecorder>(touchLog);
        recorder = system.get();
        app.addSystem(std::move(system));
        // The touches alone do not tell which level they were made on, or whether rivals raced.
        writeReplayStart(touchLog, {level, options.rivals});
    }

    LevelCheck outcome;
    outcome.report.level = level;
    // The log is what a failed level is played again from.
    auto finished = [&]() -> LevelCheck {
        // Each return from here on goes through this, so the log is also finished when the scene
        // or the race never started.
        if (recorder != nullptr && !recorder->finish())
            outcome.unwritten.push_back("touch log " + touchLog.string() + ": cannot be written");
        return outcome;
    };
    platform::Scenes::load("entryScene");
    app.step();
    if (!platform::Scenes::isLoaded("entryScene")) {
        outcome.report.cause = "the scene entryScene did not load";
        return finished();
    }
    if (!options.replay) {
        platform::Node* botNode = platform::Node::create("Autoplay");
        // The bot has to outlive the entry scene to tap through the menus and race in the level
        // scene.
        platform::Scenes::dontDestroyOnLoad(botNode);
        auto* bot = botNode->addComponent<AutoplayBot>();
        bot->shooting = options.shooting;
        bot->dieAndContinue = options.dieAndContinue;
        bot->playMenus = true;
    }

    std::optional<RaceWatch> watch;
    LevelReport track;
    LevelMap map;
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        app.step();
        SceneManager* race = SceneManager::Instance.get();
        // Only a racer that is already running starts the watch; splash, menus and countdown pass
        // without one.
        if (!watch && race != nullptr && race->player && race->finishLine &&
            race->player->IsRunning()) {
            const float finishX = race->finishLine->node()->position().x;
            // One continue is allowed when the bot dies on purpose, so that this death does not
            // end the watch.
            watch.emplace(*race->player, finishX, level, options.dieAndContinue ? 1 : 0);
            track.scene = race->node()->scene()->name();
            track.length = race->initDist;
            track.speed = race->player->maxPhysicSpeed;
            // Judged once, at the start of the race, while the targets still stand.
            outcome.needsShooting =
                needsShooting(trackContents(), race->player->minZ, race->player->maxZ);
            if (options.mapFile) map = mapOfTrack(race->player->node()->position().x, finishX);
        }
        if (!watch) continue;
        watch->step(static_cast<float>(kFrameTime));
        if (watch->over()) break;
    }
    if (!watch) {
        outcome.report.cause = "the race never started";
        return finished();
    }
    // Does nothing when the watch is already over, so a finished or failed race keeps its result.
    watch->stop("out of time");
    // The finish line takes the racer's place in the frames after it is crossed.
    SceneManager* race = SceneManager::Instance.get();
    auto placeTaken = [&] {
        // With no race or no player left there is nothing to wait for, which counts as taken.
        return race == nullptr || !race->player ||
               std::none_of(race->racePlayers.begin(), race->racePlayers.end(),
                            [&](const auto& r) { return r->player == race->player.get(); });
    };
    for (int frame = 0; frame < kPlaceFrames && watch->report().completed && !placeTaken();
         ++frame) {
        app.step();
        // The lambda sees this variable by reference, so the next test asks the current scene
        // manager.
        race = SceneManager::Instance.get();
    }
    // Replaces the whole report, so the track's facts have to be put back after it.
    outcome.report = watch->report();
    outcome.report.scene = track.scene;
    outcome.report.length = track.length;
    outcome.report.speed = track.speed;
    // Without rivals, or when the place was not taken within the extra frames, place and racers
    // stay 0 and the report line leaves them out.
    if (outcome.report.completed && race != nullptr && race->RacesRivals() && placeTaken()) {
        outcome.report.place = race->GetPlayerPosition();
        outcome.report.racers = static_cast<int>(race->allRacePlayers.size());
    }
    if (options.mapFile) {
        map.path = watch->path();
        map.shots = watch->shots();
        // A race that ran out of time or stood still gets the cross too.
        map.died = !outcome.report.completed;
        // A map that cannot be written must not cost the caller the race's report.
        try {
            writeLevelMap(map, *options.mapFile);
        } catch (const std::exception& e) {
            outcome.unwritten.emplace_back(e.what());
        }
    }
    return finished();
}

}  // namespace VantorGame
