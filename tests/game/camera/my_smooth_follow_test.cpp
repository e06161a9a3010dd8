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
    EXPECT_EQ(camera->node()->position(), (Vec3{5, 5, -93}));
    h.step();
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
    platform::Time::setTimeScale(1);
}

TEST_F(MySmoothFollowTest, AShakeEndsInTheFirstStepPastItsTime) {
    h.setFrameTime(0.125);  // exact in binary, so 0.5 s is exactly four frames
    h.step();
    place({5, 5, -90});
    camera->Shake(0.5f);
    int steps = 0;
    while (camera->isShaken && steps < 100) {
        h.step();
        ++steps;
    }
    EXPECT_EQ(steps, 5);  // the timer reaches zero after four frames and runs out below it
}

TEST_F(MySmoothFollowTest, NeverMovesBackAlongTheTrack) {
    camera->doNotGoBack = true;
    camera->moveDirection = {1, 0, 0};
    camera->useZOffsetIncreaseBySpeed = false;
    place({20, 5, -90});
    target->setPosition({-10, 0, 0});
    h.step(10);
    EXPECT_FLOAT_EQ(camera->node()->position().x, 20);
}

TEST_F(MySmoothFollowTest, PullsBackWithTheTargetsLeadUpToTheLimit) {
    camera->movementDamping = 60;  // one step covers the whole distance at 60 frames per second
    for (auto [lead, pullBack] : {std::pair{10.0f, 20.0f}, std::pair{20.0f, 30.0f}}) {
        place({5, 5, -90});
        target->setPosition({lead, 0, 0});
        h.step();
        EXPECT_NEAR(camera->node()->position().z, -90 - pullBack, 1e-3) << "lead " << lead;
    }
}

TEST_F(MySmoothFollowTest, ReportsReachingItsWantedPoint) {
    place({5, 5, -90});
    h.step();
    EXPECT_TRUE(camera->haveReachTarget());
    camera->SetTarget(target);
    EXPECT_FALSE(camera->haveReachTarget());
}

TEST_F(MySmoothFollowTest, FollowsTheTaggedNodeFromItsFirstStart) {
    platform::Node* racer = platform::Node::create("Tagged");
    racer->setTag("Player");
    for (const char* tag : {"Player", "Nobody"}) {
        auto* follower = platform::Node::create(tag)->addComponent<MySmoothFollow>();
        follower->followByTag = tag;
        follower->target = target;
        h.step();
        EXPECT_EQ(follower->target.get(), std::string(tag) == "Player" ? racer : target) << tag;
    }
}

}  // namespace
