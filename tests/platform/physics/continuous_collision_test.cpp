#include <tuple>

#include "physics_fixture.h"

namespace platform::test {
namespace {

// speed (units/s), wall thickness, whether the body is a compound of two spheres
using Shot = std::tuple<float, float, bool>;

class ContinuousCollisionTest : public PhysicsTest, public ::testing::WithParamInterface<Shot> {};

// Off the grid of positions the fixed steps reach, so that no step lands on the face itself.
constexpr float kNearFace = 5.37f;

TEST_P(ContinuousCollisionTest, FastBodyStrikesTheNearFace) {
    const auto [speed, thickness, compound] = GetParam();
    Node* wall = node("Wall", {kNearFace + thickness / 2, 0, 0});
    box(wall, {thickness, 4, 4});
    auto* wallLog = wall->addComponent<ContactLog>();

    Node* ball = node("Ball", {0, 0, 0});
    if (compound) {
        for (const float z : {-0.3f, 0.3f}) {
            Node* part = node("Part", {0, 0, z});
            part->setParent(ball);
            sphere(part, 0.15f);
        }
    } else {
        sphere(ball, 0.15f);
    }
    body(ball, false, false)->setVelocity({speed, 0, 0});
    auto* ballLog = ball->addComponent<ContactLog>();

    for (int i = 0; i < 20 && ballLog->count("collisionEnter Wall") == 0; ++i) stepPhysics(1);
    ASSERT_GE(ballLog->count("collisionEnter Wall"), 1);
    ASSERT_FALSE(wallLog->collisions.empty());
    ASSERT_FALSE(wallLog->collisions.front().contacts.empty());
    for (const ContactPoint& p : wallLog->collisions.front().contacts) {
        EXPECT_NEAR(p.point.x, kNearFace, 0.05f);
        EXPECT_NEAR(p.normal.x, 1, 1e-3f);
    }
    stepPhysics(10);
    EXPECT_LT(ball->position().x, kNearFace) << "the ball went through the wall";
}

// A portal thinner than one step of the body still recolours what flies through it.
TEST_P(ContinuousCollisionTest, FastBodyHearsTheTriggerItFliesThrough) {
    const auto [speed, thickness, compound] = GetParam();
    Node* gate = node("Gate", {kNearFace + thickness / 2, 0, 0});
    box(gate, {thickness, 4, 4})->isTrigger = true;
    auto* gateLog = gate->addComponent<ContactLog>();
    Node* ball = node("Ball", {0, 0, 0});
    if (compound) {
        Node* part = node("Part", {0, 0.2f, 0});
        part->setParent(ball);
        sphere(part, 0.15f);
    }
    sphere(ball, 0.15f);
    body(ball, false, false)->setVelocity({speed, 0, 0});
    auto* ballLog = ball->addComponent<ContactLog>();

    stepPhysics(20);
    EXPECT_GT(ball->position().x, kNearFace + thickness) << "a trigger stops nothing";
    ASSERT_FALSE(ballLog->events.empty());
    EXPECT_EQ(ballLog->events.front(), "triggerEnter Gate");
    EXPECT_EQ(ballLog->events.back(), "triggerExit Gate");
    // One pair for each of the body's colliders that met it.
    const int pairs = ballLog->count("triggerEnter Gate");
    EXPECT_EQ(ballLog->count("triggerExit Gate"), pairs);
    EXPECT_EQ(gateLog->count("triggerEnter Ball") + gateLog->count("triggerEnter Part"), pairs);
    EXPECT_EQ(gateLog->count("triggerExit Ball") + gateLog->count("triggerExit Part"), pairs);
}

// A ball flying straight through empty air leaves Bullet's stepping; what it meets, what meets
// it and what acts on it must find it as they would a body Bullet moves.
using FlyingBallTest = PhysicsTest;

TEST_F(FlyingBallTest, BallsFlyingAtEachOtherMeetAndARayFindsOneOnItsWay) {
    Node* left = node("Left", {0, 0, 0});
    sphere(left, 0.15f);
    body(left, false, false)->setVelocity({60, 0, 0});
    Node* right = node("Right", {30.05f, 0, 0});
    sphere(right, 0.15f);
    body(right, false, false)->setVelocity({-60, 0, 0});
    auto* leftLog = left->addComponent<ContactLog>();
    auto* rightLog = right->addComponent<ContactLog>();
    stepPhysics(5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(left->position() + Vec3{0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, left->getComponent<Collider>());
    EXPECT_NEAR(hit.point.y, 0.15f, 0.01f);
    stepPhysics(40);
    EXPECT_EQ(leftLog->count("collisionEnter Right"), 1);
    EXPECT_EQ(rightLog->count("collisionEnter Left"), 1);
    EXPECT_LT(left->position().x, right->position().x) << "they passed through each other";
}

TEST_F(FlyingBallTest, GravityOrAForceTakesABallOutOfItsStraightFlight) {
    Node* ball = node("Ball", {0, 0, 0});
    sphere(ball, 0.15f);
    Rigidbody* rb = body(ball, false, false);
    rb->setVelocity({20, 0, 0});
    stepPhysics(10);
    EXPECT_NEAR(ball->position().x, 20 * 10 * 0.02f, 1e-3f);
    EXPECT_EQ(ball->position().y, 0);
    rb->useGravity = true;
    stepPhysics(10);
    EXPECT_LT(ball->position().y, -0.1f);
    EXPECT_LT(rb->velocity().y, -1);
    rb->useGravity = false;
    rb->setVelocity({20, 0, 0});
    stepPhysics(5);
    rb->addForce({0, 0, 100});
    stepPhysics(1);
    EXPECT_GT(rb->velocity().z, 0);
}

INSTANTIATE_TEST_SUITE_P(SpeedsAndThicknesses, ContinuousCollisionTest,
                         ::testing::Combine(::testing::Values(50.0f, 100.0f, 300.0f),
                                            ::testing::Values(0.2f, 1.0f), ::testing::Bool()));

}  // namespace
}  // namespace platform::test
