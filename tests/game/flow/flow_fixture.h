#pragma once
// A harness with every game type registered and input from scripted events; restart() ends
// the run and starts a new one on the same data folder, as quitting and opening the game.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "framework/menu/menu_manager.h"
#include "game/flow/game_manager.h"
#include "game/game.h"
#include "platform/input/input.h"
#include "platform/platform_types.h"
#include "platform/testing/harness.h"

namespace VantorGame {

class FlowTest : public ::testing::Test {
protected:
    explicit FlowTest(platform::HarnessOptions options = {})
        : options_(withOwnDataFolder(std::move(options))), h(boot()) {}

    // The new run replaces the old one in place, so `h` names it.
    void restart() {
        harness_.reset();
        (void)boot();
    }

    ~FlowTest() override {
        harness_.reset();
        std::filesystem::remove_all(options_.dataPath);
    }

    // Steps until the condition holds; fails the test after twenty seconds of frames.
    void stepUntil(const std::function<bool()>& condition, int frames = 1200) {
        ASSERT_TRUE(h.stepUntil(condition, frames));
    }

    static GameManager& game() { return *GameManager::Instance(); }

private:
    // A folder of the fixture's own, which outlives each run.
    static platform::HarnessOptions withOwnDataFolder(platform::HarnessOptions options) {
        static int runs = 0;
        const auto folder =
            std::filesystem::temp_directory_path() /
            ("vantor-flow-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        options.dataPath = folder.string();
        return options;
    }

    platform::Harness& boot() {
        platform::Harness& harness = harness_.emplace(options_);
        platform::registerPlatformTypes(harness.assetsPath());
        registerGameTypes();
        harness.app().addSystem(std::make_unique<platform::InputSystem>());
        return harness;
    }

    platform::HarnessOptions options_;
    std::optional<platform::Harness> harness_;

protected:
    platform::Harness& h;
};

}  // namespace VantorGame
