/*
 * Checks that collider bounds follow the node's world transform as soon as it is set, without a
 * physics step, and that the simulation collides shapes at the same scaled size. The expected
 * numbers are worked out by hand from shape and scale.
 */
#include "physics_fixture.h"

namespace platform::test {
namespace {

using BoundsTest = PhysicsTest;

void expectVec(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(BoundsTest, FollowTheNodesScaleRotationAndCenter) {
    Node* parent = node("Parent", {1, 2, 3});
    parent->setLocalScale({2, 1, 1});
    Node* n = Node::create("Child", parent);
    n->setLocalScale({1, 3, 0.5f});
    auto* b = box(n, {1, 1, 2});
    // The world scale is (2, 1, 1) × (1, 3, 0.5) = (2, 3, 0.5), so the size is (1, 1, 2) times
    // that, (2, 3, 1). The center offset grows to 0.5 × 2 = 1 and moves x from 1 to 2.
    b->center = {0.5f, 0, 0};
    expectVec(b->bounds().size(), {2, 3, 1});
    expectVec(b->bounds().center, {2, 2, 3});
    expectVec(b->bounds().min(), {1, 0.5f, 2.5f});
    EXPECT_TRUE(b->bounds().contains({1, 0.5f, 2.5f}));
    EXPECT_FALSE(b->bounds().contains({0.9f, 2, 3}));

    parent->setLocalEulerAngles({0, 90, 0});  // local z now runs along world x
    expectVec(b->bounds().size(), {1, 3, 2});
}

TEST_F(BoundsTest, RoundShapesScaleByTheirWidestAxis) {
    struct Case {
        const char* what;
        Vec3 scale;
        Vec3 size;
    };
    const Case cases[] = {
        {"sphere", {1, 2, 3}, {3, 3, 3}},   // radius 0.5 × 3
        {"capsule", {2, 1, 1}, {2, 2, 2}},  // radius 0.5 × 2 fills the height 2
        {"capsule", {1, 3, 1}, {1, 6, 1}},  // height 2 × 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = node("Round", {0, 0, 0});
        n->setLocalScale(c.scale);
        Collider* collider = std::string(c.what) == "sphere"
                                 ? static_cast<Collider*>(n->addComponent<SphereCollider>())
                                 : static_cast<Collider*>(n->addComponent<CapsuleCollider>());
        expectVec(collider->bounds().size(), c.size);
        Object::destroyImmediate(n);
    }
}

TEST_F(BoundsTest, ScaledShapesCollideAtTheirScaledSize) {
    Node* ground = node("Ground", {0, -0.5f, 0});
    box(ground, {10, 1, 10});
    Node* ball = node("Ball", {0, 3, 0});
    ball->setLocalScale({2, 2, 2});
    sphere(ball, 0.5f);
    body(ball);
    // The ground's top is at y = 0 and the scaled radius is 0.5 × 2 = 1, so the ball rests at y =
    // 1; unscaled it would sink to 0.5.
    stepPhysics(100);
    EXPECT_NEAR(ball->position().y, 1, 0.03f);
}

}  // namespace
}  // namespace platform::test
