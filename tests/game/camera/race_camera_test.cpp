#include <gtest/gtest.h>

#include <algorithm>

#include "../flow/flow_fixture.h"
#include "game/camera/my_smooth_follow.h"
#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"

namespace VantorGame {
namespace {

using RaceCameraTest = FlowTest;

TEST_F(RaceCameraTest, NearTheEndTheCameraClosesInBehindTheRacerAndKeepsItInThePicture) {
    platform::Scenes::load("Level_001");
    stepUntil([&] { return game().levelStarted && game().timerStartChrono <= 0; });
    h.step(120);
    ControlPlayer& racer = *SceneManager::Instance->player;
    const platform::Node& camera = *racer.cameraFollow->node();
    const auto& lens = *camera.getComponent<platform::Camera>();
    auto distance = [&] { return (camera.position() - racer.node()->position()).length(); };
    // The racer's middle, well inside the picture.
    auto inPicture = [&] {
        const platform::Vec3 p =
            lens.worldToViewportPoint(racer.node()->position() + platform::Vec3(0, 1, 0));
        return p.z > 0 && p.x > 0.1f && p.x < 0.9f && p.y > 0.1f && p.y < 0.9f;
    };
    const float racing = distance();
    EXPECT_NEAR(racing, 40, 3);
    EXPECT_TRUE(inPicture());

    // The second before the finish line, running on as the racer does from the trigger.
    racer.NearEnd();
    float farthest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        h.step();
        farthest = std::max(farthest, distance());
        EXPECT_TRUE(inPicture()) << frame;
    }
    EXPECT_TRUE(racer.IsRunning()) << "nothing on the road stops it";
    EXPECT_LE(farthest, racing);
    EXPECT_LT(distance(), racing - 2);

    // At the finish line the racer stops; the camera settles behind it within half a second.
    racer.setEnabled(false);
    racer.StartRace();  // still running, as after the finish line
    h.step(30);
    const float settled = distance();
    h.step(120);
    EXPECT_NEAR(settled, distance(), 1);
    EXPECT_LT(distance(), racing - 4.5f);
    EXPECT_TRUE(inPicture());
}

}  // namespace
}  // namespace VantorGame
