/*
 * Runs 2D colliders and bodies through physics steps, then checks what their nodes were told and
 * where they ended up. Nodes come from the shared fixture, a ContactLog on a node records its
 * callbacks, and stepPhysics advances 0.02 seconds a step.
 */
#include "physics_fixture.h"

namespace platform::test {
namespace {

using Physics2DTest = PhysicsTest;

TEST_F(Physics2DTest, CircleRestingOnBoxReportsPointsAndNormals) {
    Node* floor = node("Floor", {0, -0.5f, 7});
    floor->addComponent<BoxCollider2D>()->size = {10, 1};
    auto* floorLog = floor->addComponent<ContactLog>();
    Node* ball = node("Ball", {1, 1, 7});
    ball->addComponent<CircleCollider2D>()->radius = 0.5f;
    ball->addComponent<Rigidbody2D>();
    auto* log = ball->addComponent<ContactLog>();
    // 100 steps are 2 seconds, enough for the ball to drop half a unit and settle. The floor's top
    // is at -0.5 + 1 / 2 = 0, so a radius of 0.5 puts the resting centre at y 0.5.
    stepPhysics(100);

    EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(ball->position().z, 7) << "the plane leaves z alone";
    EXPECT_EQ(log->count("collisionEnter2D Floor"), 1);
    EXPECT_EQ(log->count("collisionExit2D Floor"), 0);
    ASSERT_FALSE(log->collisions2D.empty());
    const Collision2D& resting = log->collisions2D.back();
    EXPECT_EQ(resting.node, floor);
    ASSERT_FALSE(resting.contacts.empty());
    EXPECT_NEAR(resting.contacts[0].point.x, 1, 0.02f);
    EXPECT_NEAR(resting.contacts[0].point.y, 0, 0.02f);
    EXPECT_NEAR(resting.contacts[0].normal.y, 1, 1e-4f) << "from the floor towards the ball";
    // The same contact as the floor hears it: the normal is turned round and the rigidbody is the
    // ball's.
    ASSERT_FALSE(floorLog->collisions2D.empty());
    EXPECT_NEAR(floorLog->collisions2D.back().contacts[0].normal.y, -1, 1e-4f);
    EXPECT_EQ(floorLog->collisions2D.back().rigidbody, ball->getComponent<Rigidbody2D>());
}

TEST_F(Physics2DTest, SensorReportsEnterAndExitAndDestroyedBodyLeavesCleanly) {
    Node* zone = node("Zone", {0, -3, 0});
    auto* sensor = zone->addComponent<BoxCollider2D>();
    sensor->size = {4, 1};
    sensor->isTrigger = true;
    auto* zoneLog = zone->addComponent<ContactLog>();
    Node* ball = node("Ball", {0, 0, 0});
    ball->addComponent<CircleCollider2D>()->radius = 0.25f;
    ball->addComponent<Rigidbody2D>();
    EXPECT_TRUE(h_.stepUntil([&] { return zoneLog->count("triggerEnter2D Ball") == 1; }, 100));
    EXPECT_EQ(zoneLog->count("triggerExit2D Ball"), 0);
    Object::destroyImmediate(ball);
    // The exit arrives within the destroy call, before another step. The steps below must not add
    // a second one.
    EXPECT_EQ(zoneLog->count("triggerExit2D Ball"), 1);
    stepPhysics(3);
    EXPECT_EQ(zoneLog->events.size(), 2u);
}

TEST_F(Physics2DTest, ImpulseChangesVelocityByMass) {
    Node* puck = node("Puck", {0, 0, 0});
    puck->addComponent<CircleCollider2D>();
    auto* rb = puck->addComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->mass = 2;
    // Impulse 4 divided by mass 2 gives 2 units per second, and 50 steps of 0.02 last one second.
    rb->addForce({4, 0}, ForceMode2D::Impulse);
    stepPhysics(50);
    EXPECT_NEAR(puck->position().x, 2, 0.01f) << "2 units per second for one second";
}

}  // namespace
}  // namespace platform::test
