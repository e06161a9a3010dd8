// The worlds learn what changed instead of polling: fields edited on enabled colliders, nodes
// moved under 2D colliders, and components disabled and enabled again (a pooled bullet keeps
// its physics objects).

#include "physics_fixture.h"
#include "platform/core/type_registry.h"
#include "platform/physics/register_physics_types.h"

namespace platform::test {
namespace {

using WorldChangesTest = PhysicsTest;

// How an edit reaches the world: a call from code, or the hook that a load or override runs.
struct EditPath {
    const char* name;
    void (*tell)(Component& collider);
};
const EditPath kEditPaths[] = {
    {"fieldsEdited", [](Component& c) { static_cast<Collider&>(c).fieldsEdited(); }},
    {"applied hook", [](Component& c) { fieldsApplied(c); }},
};

TEST_F(WorldChangesTest, AColliderEditedAfterItWasEnabledIsRebuiltBeforeTheNextQuery) {
    registerPhysicsTypes();  // for the hook
    for (const EditPath& path : kEditPaths) {
        SCOPED_TRACE(path.name);
        Node* crate = node("Crate", {0, 0, 0});
        BoxCollider* c = box(crate, Vec3::one());
        stepPhysics(1);
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);

        c->size = {1, 3, 1};
        c->center = {0, 1, 0};
        path.tell(*c);
        ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
        EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f);

        c->isTrigger = true;
        path.tell(*c);
        EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit)) << "rays skip triggers";
        Object::destroyImmediate(crate);
    }
}

TEST_F(WorldChangesTest, AColliderPutAwayAndBroughtBackStandsWhereItsNodeNowIs) {
    Node* crate = node("Crate", {0, 0, 0});
    BoxCollider* c = box(crate, Vec3::one());
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
    c->setEnabled(false);
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
    crate->setPosition({3, 1, 0});  // while put away
    c->setEnabled(true);
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
    ASSERT_TRUE(Physics::raycast({3, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
    EXPECT_EQ(hit.collider, c);
}

TEST_F(WorldChangesTest, AnEditedMemberOfABodyChangesTheBodysShape) {
    Node* cart = node("Cart", {0, 0, 0});
    body(cart, /*kinematic=*/true);
    Node* part = Node::create("Part", cart);
    part->setLocalPosition({2, 0, 0});
    SphereCollider* s = sphere(part, 0.5f);
    stepPhysics(1);
    s->radius = 1.5f;
    s->fieldsEdited();
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({2, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
    EXPECT_EQ(hit.collider->attachedRigidbody(), cart->getComponent<Rigidbody>());
}

TEST_F(WorldChangesTest, AnEdited2DColliderTakesEffectAtTheNextStep) {
    Node* floor = node("Floor", {0, -0.5f, 0});
    auto* ground = floor->addComponent<BoxCollider2D>();
    ground->size = {10, 1};
    Node* ball = node("Ball", {0, 1, 0});
    ball->addComponent<CircleCollider2D>()->radius = 0.5f;
    ball->addComponent<Rigidbody2D>();
    stepPhysics(60);
    ASSERT_NEAR(ball->position().y, 0.5f, 0.02f);

    ground->isTrigger = true;
    ground->fieldsEdited();
    stepPhysics(30);
    EXPECT_LT(ball->position().y, -1) << "it fell through the floor turned sensor";
}

TEST_F(WorldChangesTest, Static2DCollidersFollowTheirNodesAndJoinABodyEnabledAbove) {
    Node* floor = node("Floor", {0, -0.5f, 0});
    floor->addComponent<BoxCollider2D>()->size = {10, 1};
    Node* ball = node("Ball", {0, 1, 0});
    ball->addComponent<CircleCollider2D>()->radius = 0.5f;
    ball->addComponent<Rigidbody2D>();
    stepPhysics(5);
    floor->setPosition({0, -3.5f, 0});  // before the falling ball lands, or sleeps
    stepPhysics(90);
    EXPECT_NEAR(ball->position().y, -2.5f, 0.05f) << "it rests on the floor where it was moved";

    // A collider on a child falls with a body enabled on its parent after it.
    Node* crate = node("Crate", {3, 2, 0});
    Node* lid = Node::create("Lid", crate);
    lid->setLocalPosition({0, 1, 0});
    lid->addComponent<BoxCollider2D>()->size = {1, 1};
    stepPhysics(1);
    auto* rb = crate->addComponent<Rigidbody2D>();
    stepPhysics(1);
    EXPECT_EQ(lid->getComponent<Collider2D>()->attachedRigidbody(), rb);
    stepPhysics(90);
    EXPECT_NEAR(lid->position().y, -2.5f, 0.05f) << "the lid rests on the floor";
}

TEST_F(WorldChangesTest, APooledBodyFiredAgainStartsAfreshEachTime) {
    Node* wall = node("Wall", {5, 0, 0});
    box(wall, {1, 4, 4});
    auto* wallLog = wall->addComponent<ContactLog>();
    Node* ball = node("Ball", {0, 0, 0});
    sphere(ball, 0.25f);
    Rigidbody* rb = body(ball, false, false);
    ball->setActive(false);
    for (int shot = 0; shot < 3; ++shot) {
        SCOPED_TRACE(shot);
        ball->setPosition({0, 0, 0});
        rb->setVelocity({20, 0, 0});
        ball->setActive(true);
        wallLog->events.clear();
        stepPhysics(15);  // the face is 4.25 units away: 11 steps
        ASSERT_FALSE(wallLog->events.empty());
        EXPECT_EQ(wallLog->events.front(), "collisionEnter Ball");
        ball->setActive(false);
        EXPECT_EQ(wallLog->count("collisionEnter Ball"), 1);
        EXPECT_EQ(wallLog->count("collisionExit Ball"), 1);
    }
    // Put away with no velocity, it stays where it is put.
    ball->setPosition({0, 2, 0});
    rb->setVelocity(Vec3::zero());
    ball->setActive(true);
    stepPhysics(5);
    EXPECT_NEAR(ball->position().x, 0, 1e-5f);
    EXPECT_NEAR(ball->position().y, 2, 1e-5f);
    ball->setActive(false);
    Object::destroyImmediate(ball);  // while put away
    stepPhysics(2);
}

}  // namespace
}  // namespace platform::test
