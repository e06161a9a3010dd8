/*
 * Loads physics components from scene text and proves that their fields arrived by asking the
 * components and casting rays at the result. The types have to be registered before a scene that
 * names them is loaded. A value that cannot be read makes the load return null and leaves an error
 * in the log.
 */
#include "platform/physics/register_physics_types.h"

#include "physics_fixture.h"

namespace platform::test {
namespace {

using RegisterPhysicsTypesTest = PhysicsTest;

TEST_F(RegisterPhysicsTypesTest, SceneFilesBuildPhysicsComponentsWithTheirFields) {
    registerPhysicsTypes();
    // Registering a second time must do no harm, since several tests in one process call it.
    registerPhysicsTypes();
    Scene* scene = h_.loadSceneText(R"({"nodes": [
        {"name": "Ground", "layer": 11, "components": [
            {"type": "platform.BoxCollider", "fields": {"size": [20, 1, 20], "center": [0, -0.5, 0]}}]},
        {"name": "Ball", "position": [0, 3, 0], "components": [
            {"type": "platform.SphereCollider", "fields": {"radius": 0.25, "isTrigger": false}},
            {"type": "platform.Rigidbody", "fields": {"mass": 2, "useGravity": true}}]},
        {"name": "Pill", "components": [
            {"type": "platform.CapsuleCollider", "fields": {"direction": "Z", "height": 3}}]},
        {"name": "Plank", "components": [
            {"type": "platform.Rigidbody2D", "fields": {"bodyType": "Kinematic",
                "useFullKinematicContacts": true}},
            {"type": "platform.BoxCollider2D", "fields": {"size": [2, 0.5], "offset": [0, 1]}}]}
    ]})",
                                    "Physics");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->findRoot("Plank")->getComponent<Rigidbody2D>()->useFullKinematicContacts);
    RaycastHit hit;
    // Mask 2048 is layer 11, so the ray ignores the ball hanging above the ground. The box centre
    // at -0.5 with height 1 puts the surface at y 0.
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, Physics::kInfinity, 2048, hit));
    EXPECT_EQ(hit.node()->name(), "Ground");
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    // No step has run since loading, so gravity has not moved the ball: 3 + 0.25 is its top.
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 3.25f, 1e-4f) << "the ball's radius came from the file";
    EXPECT_EQ(hit.collider->attachedRigidbody()->mass, 2);
}

TEST_F(RegisterPhysicsTypesTest, BadFieldValuesAreRefusedWithTheirPath) {
    registerPhysicsTypes();
    EXPECT_EQ(h_.loadSceneText(R"({"nodes": [{"name": "P", "components": [
        {"type": "platform.Rigidbody2D", "fields": {"bodyType": "Floating"}}]}]})",
                               "Bad"),
              nullptr);
    // One unknown enum name refuses the whole scene, and the error names the field that held it.
    EXPECT_TRUE(h_.log().containsError("bodyType"));
}

}  // namespace
}  // namespace platform::test
