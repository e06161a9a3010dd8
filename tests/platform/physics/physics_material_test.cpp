/*
 * Launches blocks along a floor and reads the speed left after half a second, which shows the
 * friction that acted between them. The parameterized test builds the block as one box or as two
 * parts under one body, and both must slow alike. The remaining tests give the parts of one body
 * different frictions and load a friction from scene text.
 */
#include "physics_fixture.h"
#include "platform/physics/register_physics_types.h"

namespace platform::test {
namespace {

struct Slide {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    float friction;  // of the sliding block's colliders; the floor keeps the default 0.5
    bool compound;   // two half blocks side by side instead of one block
    // Launch speed minus 9.81 * friction * 0.5 * 0.5 s. For friction 0.5 that is 5 - 1.23 = 3.77;
    // for friction 1 it is 5 - 2.45 = 2.55.
    float speedAfterHalfSecond;
};

class PhysicsMaterialTest : public PhysicsTest, public ::testing::WithParamInterface<Slide> {};

// A block launched at 5 units/s along a floor slows by g times the product of the frictions.
TEST_P(PhysicsMaterialTest, FrictionOfEachColliderBrakesASlidingBlock) {
    const Slide& slide = GetParam();
    box(node("Floor", {0, -0.5f, 0}), {100, 1, 100});
    Node* block = node("Block", {0, 0.5f, 0});
    if (slide.compound) {
        for (const float z : {-0.25f, 0.25f}) {
            Node* half = node("Half", {0, 0, z});
            half->setParent(block);
            // Each half is 0.5 deep and centred at z -0.25 or 0.25, so together they fill the same
            // unit cube as the single block.
            box(half, {1, 1, 0.5f})->material.friction = slide.friction;
        }
    } else {
        box(block, {1, 1, 1})->material.friction = slide.friction;
    }
    Rigidbody* rb = body(block);
    stepPhysics(10);  // settle onto the floor
    rb->setVelocity({5, 0, 0});
    stepPhysics(25);
    // The cases lie about 1.2 apart, so a tolerance of 0.3 cannot take one friction for another.
    EXPECT_NEAR(rb->velocity().x, slide.speedAfterHalfSecond, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Frictions, PhysicsMaterialTest,
                         ::testing::Values(Slide{"Frictionless", 0, false, 5},
                                           Slide{"Default", 0.5f, false, 3.77f},
                                           Slide{"Grippy", 1, false, 2.55f},
                                           Slide{"FrictionlessParts", 0, true, 5},
                                           Slide{"DefaultParts", 0.5f, true, 3.77f}),
                         [](const auto& param) { return std::string(param.param.name); });

using MixedPartsTest = PhysicsTest;

// Only the frictionless lower box reaches the floor. If the top box's friction of 1 counted for
// the whole body, the speed would drop to about 2.55 instead of staying at 5.
TEST_F(MixedPartsTest, ABodyGripsWithThePartThatTouches) {
    box(node("Floor", {0, -0.5f, 0}), {100, 1, 100});
    Node* block = node("Block", {0, 0.5f, 0});
    Node* top = node("Top", {0, 1, 0});
    top->setParent(block);
    box(top, {1, 1, 1})->material.friction = 1;
    box(block, {1, 1, 1})->material.friction = 0;
    Rigidbody* rb = body(block);
    stepPhysics(10);
    rb->setVelocity({5, 0, 0});
    stepPhysics(25);
    EXPECT_NEAR(rb->velocity().x, 5, 0.3f);
}

TEST_F(MixedPartsTest, SceneFilesSetTheMaterial) {
    // The scene text names its component type by string, so the types are registered before it is
    // loaded.
    registerPhysicsTypes();
    Scene* scene = h_.loadSceneText(R"({"nodes": [{"name": "Ice", "components": [
        {"type": "platform.BoxCollider", "fields": {"material": {"friction": 0.02}}}]}]})");
    ASSERT_NE(scene, nullptr);
    EXPECT_FLOAT_EQ(scene->findRoot("Ice")->getComponent<Collider>()->material.friction, 0.02f);
    EXPECT_FLOAT_EQ(BoxCollider().material.friction, 0.5f) << "Bullet's own default";
}

}  // namespace
}  // namespace platform::test
