#pragma once
// A small level for the racer, colour, track and bot tests: a game manager that stays idle, a
// pool holding the real bullet, a camera, a long ground on the layer "Ground" and the real boy
// standing at the origin facing +X. Tests add what they need (targets, portals, walls) as scene
// text.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/pool_object_manager.h"
#include "game/colours/point.h"
#include "game/flow/game_manager.h"
#include "game/game.h"
#include "game/racer/control_player.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/platform_types.h"
#include "platform/testing/harness.h"

namespace VantorGame::test {

inline const char* kRaceScene = R"({"nodes": [
  {"name": "Game", "components": [{"type": "VantorGame.GameManager", "enabled": false}]},
  {"name": "Pool", "components": [{"type": "VantorGameEngine.PoolObjectManager",
     "fields": {"objectTemplates": [{"prefab": "prefabs/bullet.json"}], "amountToBuffer": [4]}}]},
  {"name": "Camera", "position": [-37, 15, 0], "rotation": [20, 90, 0],
   "components": [{"type": "platform.Camera", "fields": {"fieldOfView": 25}},
                  {"type": "VantorGame.MySmoothFollow", "enabled": false}]},
  {"name": "Ground", "layer": "Ground", "position": [150, -0.5, 0],
   "components": [{"type": "platform.BoxCollider", "fields": {"size": [400, 1, 30]}}]},
  {"prefab": "prefabs/characters/boy.json", "name": "Racer",
   "overrides": [{"node": ".", "component": "VantorGame.ControlPlayer", "fields": {"cameraFollow": {"node": "Camera"}}}]}
]})";

// The scene and what every test of it needs, for fixtures of their own (two in one test,
// say) as well as through RaceTest.
struct RacerScene {
    explicit RacerScene(platform::HarnessOptions options = {}) : h(options) {
        h.app().addSystem(std::make_unique<platform::InputSystem>());
        platform::registerPlatformTypes(h.assetsPath());
        registerGameTypes();
        platform::Time::setTimeScale(1);
        if (h.loadSceneText(kRaceScene, "Race") == nullptr)
            ADD_FAILURE() << "race scene refused: " << logText();
        racerNode = find("Racer");
        racer = racerNode != nullptr ? racerNode->getComponent<ControlPlayer>() : nullptr;
        h.step();  // first starts; the first frame has no duration
    }

    // Builds more of the level from scene text.
    void add(const std::string& nodes) {
        if (h.loadSceneText(R"({"nodes": [)" + nodes + "]}", "Extra" + std::to_string(++extras)) ==
            nullptr) {
            ADD_FAILURE() << "extra nodes refused: " << logText();
        }
    }

    [[nodiscard]] std::string logText() {
        std::string text;
        for (const auto& line : h.log().lines()) text += line.text + "\n";
        return text;
    }

    // A node by path in any loaded scene.
    [[nodiscard]] static platform::Node* find(std::string_view path) {
        for (platform::Scene* scene : platform::Scenes::loaded()) {
            if (platform::Node* found = scene->findPath(path)) return found;
        }
        return nullptr;
    }

    platform::Harness h;
    platform::Node* racerNode = nullptr;
    ControlPlayer* racer = nullptr;
    int extras = 0;
};

class RaceTest : public ::testing::Test, protected RacerScene {
protected:
    explicit RaceTest(platform::HarnessOptions options = {}) : RacerScene(options) {}

    // A touch at a share of the screen's width, in the middle of its height.
    void touch(int finger, float widthShare, platform::TouchPhase phase) {
        platform::Input::simulateTouch(finger, {widthShare * 1080.0f, 960.0f}, phase);
    }

    [[nodiscard]] float racerZ() const { return racerNode->position().z; }
    [[nodiscard]] static GameManager& game() { return *GameManager::Instance(); }
    [[nodiscard]] static int bulletCopies() {
        return static_cast<int>(
            VantorGameEngine::PoolObjectManager::Instance->pooledObjects.at(0).size());
    }
    // Bullets in flight or bouncing.
    [[nodiscard]] static int liveBullets() {
        int live = 0;
        for (const auto& copy :
             VantorGameEngine::PoolObjectManager::Instance->pooledObjects.at(0)) {
            if (copy && copy->node()->activeInHierarchy()) ++live;
        }
        return live;
    }
};

}  // namespace VantorGame::test
