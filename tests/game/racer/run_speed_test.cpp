/*
 * Checks that one speed set at the root of a line-up reaches the runners below it and no racer
 * outside it, first as a field and then as distance covered.
 */
#include <gtest/gtest.h>

#include "../racer_scene.h"
#include "game/racer/base_player_entity.h"

namespace VantorGame::test {
namespace {

TEST_F(RaceTest, EveryRunnerOfTheLineUpRunsAtItsSpeedAndOthersKeepTheirOwn) {
    add(R"({"prefab": "prefabs/racers.json", "position": [0, 0, 20], "overrides": [
              {"node": ".", "component": "VantorGame.RunSpeed", "fields": {"maxPhysicSpeed": 46}}]})");
    const platform::Node* lineUp = find("Racers");
    ASSERT_NE(lineUp, nullptr) << logText();
    int runners = 0;
    // The argument includes inactive runners. No frame has been played since loading, so the speed
    // must already be in place before the first step.
    for (const auto* runner : lineUp->getComponentsInChildren<BasePlayerEntity>(true)) {
        EXPECT_EQ(runner->maxPhysicSpeed, 46) << runner->node()->name();
        ++runners;
    }
    EXPECT_GE(runners, 2);
    EXPECT_EQ(racer->maxPhysicSpeed, 40) << "a racer outside the line-up";

    auto* boy = find("Racers/Boy")->getComponent<ControlPlayer>();
    h.step();
    boy->StartRace();
    const float from = boy->node()->position().x;
    h.step(60);
    // The usual speed of 40 would miss this by 6 units.
    EXPECT_NEAR(boy->node()->position().x - from, 46, 1) << "a second at the line-up's speed";
}

}  // namespace
}  // namespace VantorGame::test
