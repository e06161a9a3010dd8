#include <gtest/gtest.h>

#include <algorithm>

#include "../flow/flow_fixture.h"
#include "game/camera/my_smooth_follow.h"
#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"

namespace VantorGame {
namespace {

using RaceCameraTest = FlowTest;

TEST_F(RaceCameraTest, NearTheEndTheCameraClosesInBehindTheRacer) {
    platform::Scenes::load("Level_001");
    stepUntil([&] { return game().levelStarted && game().timerStartChrono <= 0; });
    h.step(120);
    ControlPlayer& racer = *SceneManager::Instance->player;
    const platform::Node& camera = *racer.cameraFollow->node();
    auto distance = [&] { return (camera.position() - racer.node()->position()).length(); };
    auto behind = [&] { return racer.node()->position().x - camera.position().x; };
    const float racing = distance();
    EXPECT_NEAR(racing, 40, 3);

    racer.NearEnd();
    float farthest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        h.step();
        farthest = std::max(farthest, distance());
    }
    EXPECT_LE(farthest, racing);
    EXPECT_LT(distance(), racing - 8);
    EXPECT_GT(behind(), 0);

    // At the finish line the racer stops; the camera settles behind it within half a second.
    racer.setEnabled(false);
    racer.StartRace();  // still running, as after the finish line
    h.step(30);
    const float settled = distance();
    h.step(120);
    EXPECT_NEAR(settled, distance(), 1);
}

}  // namespace
}  // namespace VantorGame
