/*
 * Casts rays straight down at boxes whose top faces have known heights, and checks which node is
 * hit and where. Most tests cast without stepping first, so a ray has to see nodes as they stand
 * at that moment, not as the last step left them. Layer masks and the trigger option decide what a
 * ray may hit, and bad arguments end in a logged miss or an exception.
 */
#include <stdexcept>

#include "physics_fixture.h"

namespace platform::test {
namespace {

using RaycastTest = PhysicsTest;

TEST_F(RaycastTest, GroundMaskSkipsNearerBoxOnOtherLayer) {
    Node* ground = node("Ground", {0, -0.5f, 0});
    ground->setLayer(11);
    box(ground, {20, 1, 20});
    Node* crate = node("Crate", {0, 2, 0});
    box(crate, Vec3::one());
    RaycastHit hit;
    // The mask 2048 is 1 << 11, the ground's layer alone. The crate, with its top at 2.5, lies in
    // the way but is on another layer, so the ray goes on to the ground's top at y 0.
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, Physics::kInfinity, 2048, hit));
    EXPECT_EQ(hit.node(), ground);
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    EXPECT_NEAR(hit.distance, 5, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    EXPECT_EQ(LayerMask::getMask({11}), 2048u);
    EXPECT_EQ(LayerMask::getMask({"Ground"}), 2048u) << "the assets' layers.json names it";
    // A misspelt layer name throws instead of giving an empty mask, which would make rays miss
    // silently.
    EXPECT_THROW((void)LayerMask::getMask({"Gruond"}), std::invalid_argument);

    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.node(), crate) << "every layer: the nearest";
    // The ground is 5 units below the origin, beyond the 4 allowed.
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 4.0f, 2048, hit)) << "out of reach";
}

// The zone lies between the ray's origin and the ground, so the same ray hits one or the other
// depending only on the trigger option.
TEST_F(RaycastTest, TriggersAreSkippedUnlessAsked) {
    Node* zone = node("Zone", {0, 2, 0});
    box(zone, Vec3::one())->isTrigger = true;
    Node* ground = node("Ground", {0, -0.5f, 0});
    box(ground, {20, 1, 20});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.node(), ground);
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, Physics::kInfinity, LayerMask::kEverything,
                                 hit, QueryTriggers::Collide));
    EXPECT_EQ(hit.node(), zone);
}

TEST_F(RaycastTest, SeesMovedCollidersAndPartsOfBodies) {
    Node* ground = node("Ground", {0, -0.5f, 0});
    box(ground, {20, 1, 20});
    // No step follows the move, so the ray itself has to pick it up: the top is now at -3.5 + 0.5
    // = -3.
    ground->setPosition({0, -3.5f, 0});
    Node* car = node("Car", {10, 0, 0});
    body(car, true);
    Node* roof = Node::create("Roof", car);
    roof->setLayer(5);
    roof->setLocalPosition({0, 1, 0});
    box(roof, Vec3::one());
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, -3, 1e-4f);
    ASSERT_TRUE(
        Physics::raycast({10, 5, 0}, {0, -1, 0}, Physics::kInfinity, LayerMask::getMask({5}), hit));
    // The hit names the child that holds the collider, while attachedRigidbody() leads to the body
    // on its parent. The roof's top is at 1 + 0.5 = 1.5.
    EXPECT_EQ(hit.node(), roof);
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
    EXPECT_EQ(hit.collider->attachedRigidbody(), car->getComponent<Rigidbody>());
}

TEST_F(RaycastTest, RaysBetweenStepsSeeWhatMovedOrChangedSinceTheLastRay) {
    Node* stand = node("Stand", {0, 0, 0});
    Node* crate = Node::create("Crate", stand);
    box(crate, Vec3::one());
    Node* wall = node("Wall", {5, 0, 0});
    box(wall, Vec3::one());
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);

    stand->setPosition({0, 2, 0});  // the crate moves with its parent
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f);
    // The layer changes after rays have already found the crate, so a mask of layer 0 must stop
    // matching it at once.
    crate->setLayer(7);
    EXPECT_FALSE(
        Physics::raycast({0, 5, 0}, {0, -1, 0}, Physics::kInfinity, LayerMask::getMask({0}), hit));
    EXPECT_TRUE(
        Physics::raycast({5, 5, 0}, {0, -1, 0}, Physics::kInfinity, LayerMask::getMask({0}), hit))
        << "the wall that stood still is still there";

    auto* rb = body(stand, true);
    // The step lets the crate's collider join the body just added to its parent.
    stepPhysics(1);
    EXPECT_EQ(crate->getComponent<Collider>()->attachedRigidbody(), rb);
    rb->setEnabled(false);
    // Disabling the body releases its colliders at once, with no step in between.
    EXPECT_EQ(crate->getComponent<Collider>()->attachedRigidbody(), nullptr);
    stand->setPosition({0, 1, 0});
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.node(), crate) << "static again, where its parent now stands";
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
}

TEST_F(RaycastTest, BadRaysAreReportedAndMiss) {
    RaycastHit hit;
    // A zero direction or a negative distance logs an error and returns false, whereas a layer
    // outside the range throws.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_TRUE(h_.log().containsError("Physics::raycast: the direction"));
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, -1, 0}, -1.0f, LayerMask::kEverything, hit));
    EXPECT_TRUE(h_.log().containsError("maxDistance"));
    EXPECT_THROW(LayerMask::getMask({40}), std::invalid_argument);
}

}  // namespace
}  // namespace platform::test
