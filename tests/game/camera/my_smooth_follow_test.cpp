/*
 * Checks where the following camera lands after single frames, with a target that never moves. The
 * fixture builds the scene and spends the first frame, so a test's next step is the first with a
 * duration. Tests that skip place() run under the component's default clamps, which pull the
 * camera to y 2 and z -2.
 */
#include "game/camera/my_smooth_follow.h"

#include <gtest/gtest.h>

#include "game/game.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/testing/harness.h"

namespace {

using platform::Vec3;
using VantorGame::MySmoothFollow;

class MySmoothFollowTest : public ::testing::Test {
protected:
    MySmoothFollowTest() {
        VantorGame::registerGameTypes();
        platform::Scenes::create("Level");
        target = platform::Node::create("Racer");
        camera = platform::Node::create("Camera")->addComponent<MySmoothFollow>();
        camera->target = target;
        h.step();  // the first frame has no duration
    }

    // The camera's node placed, with clamps wide enough not to matter.
    void place(Vec3 position) {
        camera->node()->setPosition(position);
        camera->clampMinY = camera->clampMinZ = -1000;
        camera->clampMaxY = camera->clampMaxZ = 1000;
    }

    platform::Harness h;
    platform::Node* target = nullptr;
    MySmoothFollow* camera = nullptr;
};

TEST_F(MySmoothFollowTest, WithTheDefaultsTheCameraHeadsForItsZClamp) {
    camera->node()->setPosition({5, 5, -90});
    h.step();
    EXPECT_FLOAT_EQ(camera->node()->position().z, -2);
    EXPECT_FLOAT_EQ(camera->node()->position().y, 2);
}

TEST_F(MySmoothFollowTest, InstantPlacementIgnoresTheClamps) {
    camera->zAxisExtra = -3;
    camera->InstantPosition();
    // With zAxisExtra at -3 the expected z is -90 - 3 = -93, far outside the default clamps.
    EXPECT_EQ(camera->node()->position(), (Vec3{5, 5, -93}));
    h.step();
    // The clamping that would bring z to -2 is left out for this frame, and the flag reads false
    // afterwards.
    EXPECT_EQ(camera->node()->position(), (Vec3{5, 5, -93}));
    EXPECT_FALSE(camera->instantPosition);
}

TEST_F(MySmoothFollowTest, AFrozenGameKeepsTheCameraAndItsShakeStill) {
    place({0, 0, 0});
    camera->Shake(0.5f);
    platform::Time::setTimeScale(0);
    h.step(5);
    EXPECT_EQ(camera->node()->position(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(camera->isShaken);
    EXPECT_FLOAT_EQ(camera->timerShake, 0.5f);
    // The scale is set through a static call, not on the fixture's harness, so the test puts it
    // back itself.
    platform::Time::setTimeScale(1);
}

}  // namespace
