/*
 * Drops a ball tagged as the player through a trigger volume and on to a solid floor, and counts
 * which listener lists run. Gate and floor carry ActionOnTrigger components set to hear one kind
 * of contact, and the floor has one of each kind. One long run of frames covers the whole fall,
 * and the counts are read at the end.
 */
#include "game/track/action_on_trigger.h"

#include <gtest/gtest.h>

#include "framework/level/register_level_types.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/testing/harness.h"

namespace {

using VantorGame::ActionOnTrigger;

struct Counts {
    int enters = 0, stays = 0, exits = 0;
};

// The listeners hold counts by reference, so the caller keeps it alive while frames are stepped.
ActionOnTrigger* countingTrigger(platform::Node* n, Counts& counts) {
    auto* t = n->addComponent<ActionOnTrigger>();
    t->tagToTest = "Player";
    t->actions.addListener([&counts] { ++counts.enters; });
    t->actionsStay.addListener([&counts] { ++counts.stays; });
    t->actionsOut.addListener([&counts] { ++counts.exits; });
    return t;
}

TEST(ActionOnTriggerTest, APlayerFallingThroughAVolumeAndOntoAFloorRunsOnlyTheListsThatHearEach) {
    // Both registrations come before any component is added.
    VantorGameEngine::registerLevelTypes();
    platform::TypeRegistry::instance().add<ActionOnTrigger>();
    platform::Harness h;

    platform::Node* gate = platform::Node::create("Gate");
    gate->setPosition({0, -2, 0});
    gate->addComponent<platform::BoxCollider>()->isTrigger = true;
    Counts atGate;
    countingTrigger(gate, atGate)->touchFrom = ActionOnTrigger::eTouchFrom::TRIGGER_ONLY;

    platform::Node* floor = platform::Node::create("Floor");
    floor->setPosition({0, -5, 0});
    // The floor's top is at y = -4.5, so the ball, of radius 0.25, comes to rest with its centre
    // near -4.25.
    floor->addComponent<platform::BoxCollider>()->size = {10, 1, 10};
    Counts atFloor;
    countingTrigger(floor, atFloor)->touchFrom = ActionOnTrigger::eTouchFrom::TRIGGER_ONLY;
    Counts atFloorSolid;
    countingTrigger(floor, atFloorSolid)->touchFrom = ActionOnTrigger::eTouchFrom::COLLIDER_ONLY;

    platform::Node* ball = platform::Node::create("Ball");
    ball->setTag("Player");
    ball->addComponent<platform::SphereCollider>()->radius = 0.25f;
    ball->addComponent<platform::Rigidbody>();

    h.step(180);
    EXPECT_EQ(atGate.enters, 1);
    EXPECT_EQ(atGate.exits, 1);
    EXPECT_GT(atGate.stays, 0);
    EXPECT_EQ(atFloor.enters + atFloor.stays + atFloor.exits, 0)
        << "a solid landing is no trigger contact";
    EXPECT_EQ(atFloorSolid.enters, 1);
    // The ball stays lying on the floor, so the stay list goes on running after the single enter.
    EXPECT_GT(atFloorSolid.stays, 0);
}

}  // namespace
