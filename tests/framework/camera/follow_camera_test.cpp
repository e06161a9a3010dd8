/*
 * Checks a camera that trails a target at an offset: damped movement, pull-back, frozen axes,
 * drift, shake and instant jumps. The fixture's tests never step the harness; they call FollowStep
 * with a chosen time, so positions can be worked out by hand from the default offset (5, 5, -90)
 * and damping 3. The shake tests compare the state of the global random generator to tell whether
 * a step drew offsets. The last test loads SmoothFollow from scene text and lets harness frames
 * drive it.
 */
#include "framework/camera/follow_camera.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/camera/register_camera_types.h"
#include "framework/camera/smooth_follow.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/testing/harness.h"

namespace {

using platform::Node;
using platform::Vec3;
using VantorGameEngine::Utils::FollowCamera;
using VantorGameEngine::Utils::SmoothFollow;

// Steps of an exact length, driven by the test.
struct SteppedFollow : FollowCamera {
    using FollowCamera::FollowStep;
};

class FollowCameraTest : public ::testing::Test {
protected:
    FollowCameraTest() {
        VantorGameEngine::registerCameraTypes();
        racer = Node::create("Racer");
        camNode = Node::create("Camera");
        cam = camNode->addComponent<SteppedFollow>();
        cam->SetTarget(racer);
        cam->useLookAt = false;
    }

    platform::Harness h;
    Node* racer = nullptr;
    Node* camNode = nullptr;
    SteppedFollow* cam = nullptr;
};

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(FollowCameraTest, WithTheDefaultsACameraOnItsOffsetPointStaysAndHasReachedIt) {
    camNode->setPosition({5, 5, -90});
    cam->useLookAt = true;
    for (int i = 0; i < 10; ++i) cam->FollowStep(0.02f);
    expectNear(camNode->position(), {5, 5, -90});
    EXPECT_TRUE(cam->haveReachTarget());
}

TEST_F(FollowCameraTest, EachStepCoversTheDampedFractionOfTheRemainingDistance) {
    cam->useZOffsetIncreaseBySpeed = false;
    camNode->setPosition({5, 5, -90});
    racer->setPosition({10, 2, 4});
    cam->FollowStep(1.0f / 60);  // 3 / 60: five per cent of the way
    // The offset point is (15, 7, -86), so the way left is (10, 2, 4), and a twentieth of it is
    // (0.5, 0.1, 0.2).
    expectNear(camNode->position(), {5.5f, 5.1f, -89.8f});
    EXPECT_FALSE(cam->haveReachTarget());
}

TEST_F(FollowCameraTest, TheSpeedPullBackGrowsWithTheSquaredLeadUpToItsBound) {
    const struct {
        float lead;
        bool doNotGoBack;
        float pullBack;
    } cases[] = {
        {0, false, 0},   {10, false, 20}, {-10, false, 20},
        {20, false, 30}, {-10, true, 0},  {10, true, 20},
    };
    // The rows share one camera, so each pass puts both nodes back. The lead is how far the offset
    // point, x = 0 + 5, lies ahead of the camera along moveDirection. A lead of 10 pulls back 20;
    // squared growth would give 80 at 20, so the 30 expected there is the bound. With doNotGoBack
    // a lead of -10 counts as none.
    for (const auto& c : cases) {
        SCOPED_TRACE("lead " + std::to_string(c.lead) + (c.doNotGoBack ? " with doNotGoBack" : ""));
        cam->doNotGoBack = c.doNotGoBack;
        cam->moveDirection = {1, 0, 0};
        cam->freezeXAxis = true;  // keeps the lead as set
        cam->movementDamping = 2;
        racer->setPosition({0, 0, 0});
        camNode->setPosition({5 - c.lead, 5, 0});
        cam->FollowStep(0.5f);  // the damped fraction is 1: the camera lands on the wanted z
        EXPECT_NEAR(camNode->position().z, -90 - c.pullBack, 1e-3f);
    }
}

TEST_F(FollowCameraTest, DoNotGoBackKeepsTheCameraFromMovingAgainstTheTrack) {
    cam->doNotGoBack = true;
    cam->moveDirection = {1, 0, 0};
    cam->movementDamping = 2;
    camNode->setPosition({15, 5, -90});
    racer->setPosition({0, 0, 0});  // the offset point lies behind the camera
    cam->FollowStep(0.5f);
    EXPECT_FLOAT_EQ(camNode->position().x, 15);
    racer->setPosition({20, 0, 0});
    cam->FollowStep(0.5f);
    EXPECT_FLOAT_EQ(camNode->position().x, 25) << "ahead it follows";
}

TEST_F(FollowCameraTest, FrozenAxesStayAndAutoMoveDriftsAlongTheTrack) {
    // Freezing y blocks the pull towards the racer's y = 100 but not the drift of autoMove.
    cam->freezeYAxis = true;
    cam->useZOffsetIncreaseBySpeed = false;
    cam->autoMove = true;
    cam->moveDirection = {0, 1, 0};
    cam->movementDamping = 2;
    cam->autoMoveSpeed = 1.5f;
    camNode->setPosition({0, 7, -90});
    racer->setPosition({10, 100, 0});
    cam->FollowStep(0.5f);
    // x lands on its offset; y only drifts: 0.5 x 1.5 x 2.
    expectNear(camNode->position(), {15, 8.5f, -90});
}

TEST_F(FollowCameraTest, WhileFrozenTheCameraStandsAndTheShakeLastsButStillDrawsOffsets) {
    camNode->setPosition({0, 0, 0});
    racer->setPosition({10, 10, 10});
    cam->Shake(0.5f);
    platform::Time::setTimeScale(0);
    const auto before = platform::Random::global().state();
    // Five steps of 0.125 add up to 0.625, more than the shake's 0.5, so an unchanged timer shows
    // that FollowStep heeds the global time scale and not only the time it is given.
    for (int i = 0; i < 5; ++i) cam->FollowStep(0.125f);
    expectNear(camNode->position(), {0, 0, 0});
    EXPECT_TRUE(cam->isShaken);
    EXPECT_FLOAT_EQ(cam->timerShake, 0.5f);
    EXPECT_NE(platform::Random::global().state(), before);
}

TEST_F(FollowCameraTest, AShakeEndsInTheFirstStepPastItsTimeAndItsOffsetsApplyThere) {
    cam->Shake(0.5f);
    // Both 0.125 and 0.5 are exact in binary, so four steps use up the time precisely, with no
    // rounding to tip the shake over early.
    for (int i = 0; i < 4; ++i) cam->FollowStep(0.125f);
    EXPECT_TRUE(cam->isShaken) << "exactly 0.5 s has not run it out";
    auto before = platform::Random::global().state();
    cam->FollowStep(0.125f);
    EXPECT_FALSE(cam->isShaken);
    EXPECT_NE(platform::Random::global().state(), before) << "the last step is shaken too";
    before = platform::Random::global().state();
    cam->FollowStep(0.125f);
    EXPECT_EQ(platform::Random::global().state(), before);
}

TEST_F(FollowCameraTest, InstantPositionJumpsAtOnceAndAgainAtTheNextStep) {
    racer->setPosition({1, 2, 3});
    cam->SetZAxisExtra(-4);
    // Racer (1, 2, 3) plus offset (5, 5, -90) plus the extra -4 on z gives (6, 7, -91). The flag
    // stays set, so the next step jumps too; damping alone would cover 0.02 x 3 = 6 per cent of
    // the way.
    cam->InstantPosition();
    expectNear(camNode->position(), {6, 7, -91});
    EXPECT_TRUE(cam->instantPosition);
    racer->setPosition({11, 2, 3});
    cam->FollowStep(0.02f);
    expectNear(camNode->position(), {16, 7, -91});
    EXPECT_FALSE(cam->instantPosition);
}

TEST_F(FollowCameraTest, WithoutATargetNothingMoves) {
    camNode->setPosition({1, 1, 1});
    cam->target = nullptr;
    // A pending jump is no exception: without a target there is no point to jump to.
    cam->instantPosition = true;
    cam->FollowStep(0.5f);
    expectNear(camNode->position(), {1, 1, 1});
    cam->SetTarget(racer);
    // Destroying the racer while it is still the target must have the same effect as a null
    // target.
    platform::Object::destroyImmediate(racer);
    cam->FollowStep(0.5f);
    expectNear(camNode->position(), {1, 1, 1});
}

TEST(SmoothFollowTest, FollowsTheTaggedNodeInThePhysicsStepAndLogsWhenTheLaveCameraIsDisabled) {
    VantorGameEngine::registerCameraTypes();
    platform::Harness h;
    platform::Scene* scene = h.loadSceneText(R"({"nodes": [
      {"name": "Boy", "tag": "Player", "position": [100, 0, 0]},
      {"name": "Lave", "position": [5, 5, -90], "components": [
        {"type": "VantorGameEngine.Utils.SmoothFollow", "fields": {"followByTag": "Player", "useLookAt": false}}]}
    ]})");
    h.step(30);
    ASSERT_NE(scene, nullptr);
    Node* lave = scene->findRoot("Lave");
    ASSERT_NE(lave, nullptr);
    // The offset point is x = 105 and the camera starts at 5; only the tag links it to the racer.
    EXPECT_GT(lave->position().x, 20) << "it heads for the racer";
    lave->setActive(false);
    EXPECT_TRUE(h.log().containsInfo("Desactivate"));
}

}  // namespace
