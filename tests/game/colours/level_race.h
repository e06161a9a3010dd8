#pragma once
// The first level opened on its own, as `vantor --scene Level_001` does, racing with the racer
// standing still, and objects put on the track ahead of it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/game.h"
#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/platform_types.h"
#include "platform/testing/harness.h"

namespace VantorGame::test {

struct LevelRace {
    explicit LevelRace(platform::HarnessOptions options = {}) : h(std::move(options)) {
        platform::registerPlatformTypes(h.assetsPath());
        registerGameTypes();
        h.app().addSystem(std::make_unique<platform::InputSystem>());
    }

    // Loads the level and steps until the racer runs, then holds it still.
    void race() {
        platform::Scenes::load("Level_001");
        ASSERT_TRUE(h.stepUntil(
            [] {
                const SceneManager* manager = SceneManager::Instance.get();
                return manager != nullptr && manager->player && manager->player->IsRunning();
            },
            600));
        racer().maxPhysicSpeed = 0;
    }

    static ControlPlayer& racer() { return *SceneManager::Instance->player; }

    // Scene text of `prefab` named `name`, `ahead` units in front of the racer and `lateral`
    // to its side.
    static std::string ahead(const std::string& prefab, const std::string& name, float ahead,
                             float lateral = 0) {
        const platform::Vec3 at = racer().node()->position();
        return R"({"prefab": "prefabs/)" + prefab + R"(.json", "name": ")" + name +
               R"(", "position": [)" + std::to_string(at.x + ahead) + ", " + std::to_string(at.y) +
               ", " + std::to_string(at.z + lateral) + "]}";
    }

    // The nodes, as a scene of their own named `scene`.
    void place(const std::string& nodes, const std::string& scene) {
        ASSERT_NE(h.loadSceneText(R"({"nodes": [)" + nodes + "]}", scene), nullptr);
    }

    platform::Harness h;
};

}  // namespace VantorGame::test
