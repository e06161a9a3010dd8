#pragma once
// A small level for the race manager's tests: a pool, chunk templates whose lengths tell
// them apart (template i is 100 + i units long; 1 holds the finish line), the boy and the
// girl on a line-up animator, a follow camera and a post-process volume.

#include <gtest/gtest.h>

#include <string>

#include "game/flow/game_manager.h"
#include "game/game.h"
#include "game/race/scene_manager.h"
#include "platform/core/application.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/platform_types.h"
#include "platform/testing/harness.h"

namespace VantorGame::test {

// Scene text for `count` chunk templates under an inactive holder, and the field naming them.
inline std::string chunkTemplates(int count) {
    std::string nodes;
    std::string refs;
    for (int i = 0; i < count; ++i) {
        const std::string name = "Chunk " + std::to_string(i);
        const std::string finish =
            i == 1
                ? R"(, {"name": "Line", "position": [60, 0, 0], "components": [{"type": "VantorGame.FinishLine"}]})"
                : "";
        nodes +=
            std::string(i ? ", " : "") + R"({"name": ")" + name +
            R"(", "components": [{"type": "VantorGame.TerrainChunk",
            "fields": {"_leftHook": {"node": "Templates/)" +
            name + R"(/In"}, "_rightHook": {"node": "Templates/)" + name +
            R"(/Out"}}}], "children": [{"name": "In", "position": [-10, 0, 0]}, {"name": "Out", "position": [)" +
            std::to_string(100 + i - 10) + R"(, 0, 0]})" + finish + "]}";
        refs += std::string(i ? ", " : "") + R"({"node": "Templates/)" + name + R"("})";
    }
    return R"({"name": "Templates", "active": false, "children": [)" + nodes + "]}|" + refs;
}

// The game manager, idle: the tests drive the race themselves.
inline const char* kIdleGame =
    R"({"nodes": [{"name": "Game", "components": [{"type": "VantorGame.GameManager", "enabled": false}]}]})";

inline std::string raceScene(int templates = 14, const std::string& managerFields = "") {
    const std::string chunks = chunkTemplates(templates);
    const std::string nodes = chunks.substr(0, chunks.find('|'));
    const std::string refs = chunks.substr(chunks.find('|') + 1);
    return R"({"nodes": [
  {"name": "Pool", "components": [{"type": "VantorGameEngine.PoolObjectManager", "fields": {"defaultBufferAmount": 1}}]},
  )" + nodes +
           R"(,
  {"name": "Start", "position": [0, 0, 0], "components": [{"type": "VantorGame.TerrainChunk",
     "fields": {"_rightHook": {"node": "Start/Out"}}}], "children": [{"name": "Out", "position": [50, 0, 0]}]},
  {"name": "Camera", "position": [-37, 15, 0], "components": [{"type": "VantorGame.MySmoothFollow"}]},
  {"name": "Post", "components": [{"type": "platform.PostProcessVolume"}]},
  {"name": "Racers", "components": [{"type": "platform.Animator", "fields": {"controller": "anim/lineup.json"}}],
   "children": [
     {"name": "Boy", "tag": "Player", "components": [{"type": "VantorGame.ControlPlayer"}]},
     {"name": "Girl", "tag": "Player", "position": [0, 0, -3], "components": [{"type": "VantorGame.ControlPlayer"}]}]},
  {"name": "Race", "components": [{"type": "VantorGame.SceneManager", "fields": {
     "players": [{"node": "Racers/Boy"}, {"node": "Racers/Girl"}],
     "terrainChunkTemplates": [{"node": "Start"}, )" +
           refs.substr(refs.find(',') + 2) + R"(],
     "poursuitCamera": {"node": "Camera"}, "movePlayersLeftRight": {"node": "Racers"},
     "postProcessVolume": {"node": "Post"})" +
           managerFields + R"(}}]}
]})";
}

class RaceManagerTest : public ::testing::Test {
protected:
    RaceManagerTest() {
        platform::registerPlatformTypes(h.assetsPath());
        registerGameTypes();
        platform::Time::setTimeScale(1);
        h.loadSceneText(kIdleGame, "Game");
    }

    // Loads the level with the player at `level` and runs the race manager's start-up.
    SceneManager& load(int level, const std::string& scene = raceScene()) {
        GameManager::Instance()->saveDatas().level = level;
        if (h.loadSceneText(scene, "Level") == nullptr) {
            std::string errors;
            for (const auto& line : h.log().lines()) errors += line.text + "\n";
            ADD_FAILURE() << "race scene refused:\n" << errors;
        }
        h.step(5);
        return *SceneManager::Instance;
    }

    platform::Harness h;
};

}  // namespace VantorGame::test
