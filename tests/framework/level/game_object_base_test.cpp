/*
 * Checks what level objects inherit from their common base: a bump that pushes the node's 2D body,
 * does nothing without one, and by-name calls that reach a derived class's overrides. A counting
 * subclass records those calls, and the fixture registers it along with the level types.
 */
#include "framework/level/game_object_base.h"

#include <gtest/gtest.h>

#include "counting_object.h"
#include "framework/level/register_level_types.h"
#include "platform/core/node.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/testing/harness.h"

namespace {

using VantorGameEngine::test::CountingObject;

class GameObjectBaseTest : public ::testing::Test {
protected:
    GameObjectBaseTest() {
        VantorGameEngine::registerLevelTypes();
        VantorGameEngine::test::registerCountingObject();
        // Without gravity only the bump can move a body, which is what lets the first test expect
        // y to stay at 0.
        platform::Physics2D::setGravity({0, 0});
    }
    platform::Harness h;
};

TEST_F(GameObjectBaseTest, BumpPushesTheNodesTwoDimensionalBodyAlongTheForce) {
    platform::Node* n = platform::Node::create("Mover");
    n->addComponent<platform::CircleCollider2D>();
    n->addComponent<platform::Rigidbody2D>();
    auto* object = n->addComponent<CountingObject>();
    h.step();
    object->Bump({10, 0});
    h.step(5);
    EXPECT_GT(n->position().x, 0.001f);
    EXPECT_NEAR(n->position().y, 0, 1e-5f);
}

TEST_F(GameObjectBaseTest, BumpWithoutABodyLeavesTheNodeWhereItIs) {
    platform::Node* n = platform::Node::create("Static");
    auto* object = n->addComponent<CountingObject>();
    object->Bump({10, 0});
    h.step(5);
    EXPECT_EQ(n->position().x, 0);
}

TEST_F(GameObjectBaseTest, ByNameInitAndRespawnReachTheDerivedObject) {
    platform::Node* n = platform::Node::create("Obstacle");
    auto* object = n->addComponent<CountingObject>();
    // CountingObject is registered with GameObjectBase as its base and lists no operations itself,
    // so these names must resolve through the base and still run the overrides.
    n->sendMessage("Init");
    n->sendMessage("Respawn");
    n->sendMessage("Respawn");
    EXPECT_EQ(object->inits, 1);
    EXPECT_EQ(object->respawns, 2);
}

}  // namespace
