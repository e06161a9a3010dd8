/*
 * Plays the first level twice from the same recorded touches and expects the same closing log
 * line, coins and multiplier included.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/game.h"
#include "platform/core/scene.h"
#include "platform/input/touch_log.h"
#include "platform/platform_types.h"
#include "platform/testing/harness.h"

namespace {

// Plays Level_001 from the start with the touch log and returns the line that ends the level.
std::string replayLevelOne(const std::string& logFile) {
    // A new harness for each call, so the second run does not continue from the first.
    platform::Harness h;
    platform::registerPlatformTypes(h.assetsPath());
    VantorGame::registerGameTypes();
    h.app().addSystem(std::make_unique<platform::TouchReplay>(platform::readTouchLog(logFile)));
    platform::Scenes::load("Level_001");
    std::string ending;
    h.stepUntil(
        [&] {
            for (const auto& line : h.log().lines()) {
                // The space after the number keeps level 10 and above from matching.
                if (line.text.rfind("level 1 ", 0) == 0) ending = line.text;
            }
            return !ending.empty();
        },
        2400);
    return ending;
}

TEST(LevelReplay, TheRecordedRunFinishesLevelOneTheSameWayEveryTime) {
    const std::string log = "tests/game/race/fixtures/level_001_finish.jsonl";
    const std::string first = replayLevelOne(log);
    EXPECT_EQ(first.rfind("level 1 complete: coins ", 0), 0u) << first;
    EXPECT_EQ(replayLevelOne(log), first);
}

}  // namespace
