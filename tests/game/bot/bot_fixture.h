#pragma once
// A straight road with the real boy at its start, the race camera behind him and a pool of
// the real bullet; tests put targets, portals and coins on it as scene text and let the bot
// run the racer to a finish at x = 200.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/bot/autoplay_bot.h"
#include "game/bot/race_watch.h"
#include "game/game.h"
#include "game/racer/control_player.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/platform_types.h"
#include "platform/testing/harness.h"

namespace VantorGame::test {

inline const char* kRoad = R"({"nodes": [
  {"name": "Game", "components": [{"type": "VantorGame.GameManager", "enabled": false}]},
  {"name": "Pool", "components": [{"type": "VantorGameEngine.PoolObjectManager",
     "fields": {"objectTemplates": [{"prefab": "prefabs/bullet.json"}], "amountToBuffer": [8]}}]},
  {"name": "Camera", "position": [-37, 15, 0], "rotation": [20, 90, 0],
   "components": [{"type": "platform.Camera", "fields": {"fieldOfView": 25}},
                  {"type": "VantorGame.MySmoothFollow", "enabled": false}]},
  {"name": "Ground", "layer": 11, "position": [150, -0.5, 0],
   "components": [{"type": "platform.BoxCollider", "fields": {"size": [400, 1, 30]}}]},
  {"prefab": "prefabs/characters/boy.json", "name": "Racer",
   "overrides": [{"node": ".", "component": "VantorGame.ControlPlayer", "fields": {"cameraFollow": {"node": "Camera"}}}]}
]})";

struct Road {
    static constexpr float kFinishX = 200;

    Road() {
        h.app().addSystem(std::make_unique<platform::InputSystem>());
        platform::registerPlatformTypes(h.assetsPath());
        registerGameTypes();
        platform::Time::setTimeScale(1);
        if (h.loadSceneText(kRoad, "Road") == nullptr) ADD_FAILURE() << "road refused";
        racerNode = find("Racer");
        racer = racerNode->getComponent<ControlPlayer>();
        camera = find("Camera");
    }

    void add(const std::string& nodes) {
        if (h.loadSceneText(R"({"nodes": [)" + nodes + "]}", "Chunk" + std::to_string(++chunks)) == nullptr) {
            ADD_FAILURE() << "chunk refused";
        }
    }

    [[nodiscard]] static platform::Node* find(const std::string& path) {
        for (platform::Scene* scene : platform::Scenes::loaded()) {
            if (platform::Node* found = scene->findPath(path)) return found;
        }
        return nullptr;
    }

    // Starts the race with the bot at the finger and plays it to its end.
    LevelReport race(bool shooting = true) {
        h.step();
        auto* bot = platform::Node::create("Bot")->addComponent<AutoplayBot>();
        bot->racer = racer;
        bot->shooting = shooting;
        racer->StartRace();
        RaceWatch watch(*racer, kFinishX, 1);
        for (int frame = 0; frame < 60 * 20 && !watch.over(); ++frame) {
            h.step();
            // The camera trails the racer as the race camera does.
            camera->setPosition(racerNode->position() + platform::Vec3(-37, 15, 0));
            watch.step(1.0f / 60);
        }
        watch.stop("out of time");
        return watch.report();
    }

    platform::Harness h;
    platform::Node* racerNode = nullptr;
    ControlPlayer* racer = nullptr;
    platform::Node* camera = nullptr;
    int chunks = 0;
};

class BotTest : public ::testing::Test, protected Road {};

}  // namespace VantorGame::test
