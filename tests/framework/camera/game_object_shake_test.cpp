/*
 * Checks that a shake moves a node at random in x and y around the position it had at first start,
 * and that the node returns to that position once the time is up.
 */
#include "framework/camera/game_object_shake.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/camera/register_camera_types.h"
#include "platform/core/node.h"
#include "platform/testing/harness.h"

namespace {

TEST(GameObjectShakeTest, ShakesInXAndYAroundItsFirstPositionAndReturnsThereWhenTimeIsUp) {
    VantorGameEngine::registerCameraTypes();
    platform::Harness h({.frameTime = 0.25});
    platform::Node* sign = platform::Node::create("Sign");
    sign->setPosition({3, 4, 5});
    auto* shake = sign->addComponent<VantorGameEngine::Utility::GameObjectShake>();
    shake->shakeForce = 0.5f;
    h.step(2);                     // first start, then a frame with time in it
    sign->setPosition({3, 4, 9});  // z is left alone by the shake
    // With frames of 0.25 the shake is still on after 0.25 and 0.5 and ends in the third frame,
    // which reaches 0.75 exactly.
    shake->Shake(0.75f);
    bool moved = false;
    for (int i = 0; i < 2; ++i) {
        h.step();
        const platform::Vec3 p = sign->position();
        EXPECT_LE(std::fabs(p.x - 3), 0.5f);
        EXPECT_LE(std::fabs(p.y - 4), 0.5f);
        EXPECT_FLOAT_EQ(p.z, 9);
        moved = moved || p.x != 3 || p.y != 4;
        EXPECT_TRUE(shake->isShaken);
    }
    EXPECT_TRUE(moved);
    h.step();
    EXPECT_FALSE(shake->isShaken);
    EXPECT_EQ(sign->position(), (platform::Vec3{3, 4, 5}))
        << "back to the first position, z included";
}

}  // namespace
