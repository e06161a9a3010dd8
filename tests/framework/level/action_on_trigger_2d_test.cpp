/*
 * Checks which contacts make ActionOnTrigger2D run its enter, stay and exit lists. The fixture
 * hangs a counter on each list and calls the contact handlers directly, without a physics step, so
 * its tests decide which contact arrives and when. Contacts are filtered by kind and by tag;
 * one-shot mode then limits the enter list alone. A final test loads a scene from text and lets
 * simulated physics set off a call by name.
 */
#include "framework/level/action_on_trigger_2d.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/level/register_level_types.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/register_physics_types.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/testing/harness.h"

namespace {

using VantorGameEngine::ActionOnTrigger2D;
using TouchFrom = ActionOnTrigger2D::eTouchFrom;

enum class Contact { Trigger, Collision };

class ActionOnTrigger2DTest : public ::testing::Test {
protected:
    ActionOnTrigger2DTest() {
        VantorGameEngine::registerLevelTypes();
        trigger = platform::Node::create("Trigger")->addComponent<ActionOnTrigger2D>();
        trigger->actions.addListener([this] { ++enters; });
        trigger->actionsOut.addListener([this] { ++exits; });
        trigger->actionsStay.addListener([this] { ++stays; });
        other = platform::Node::create("Other");
        other->setTag("Player");
        otherCollider = other->addComponent<platform::BoxCollider2D>();
        // Matches the tag given to the other node above, so contacts pass the tag test unless a
        // test changes it.
        trigger->tagToTest = "Player";
    }

    void enter(Contact kind) {
        if (kind == Contact::Trigger)
            trigger->onTriggerEnter(*otherCollider);
        else
            trigger->onCollisionEnter(collision());
    }
    void stay(Contact kind) {
        if (kind == Contact::Trigger)
            trigger->onTriggerStay(*otherCollider);
        else
            trigger->onCollisionStay(collision());
    }
    void exit(Contact kind) {
        if (kind == Contact::Trigger)
            trigger->onTriggerExit(*otherCollider);
        else
            trigger->onCollisionExit(collision());
    }
    // Fills in the collider and the node and leaves the rest at its defaults, which is enough for
    // the tag test.
    platform::Collision2D collision() const {
        platform::Collision2D c;
        c.collider = otherCollider;
        c.node = other;
        return c;
    }

    platform::Harness h;
    ActionOnTrigger2D* trigger = nullptr;
    platform::Node* other = nullptr;
    platform::BoxCollider2D* otherCollider = nullptr;
    int enters = 0, exits = 0, stays = 0;
};

// One row of the filter table; the expected result holds for enter, stay and exit alike.
struct FilterCase {
    TouchFrom touchFrom;
    Contact contact;
    std::string otherTag;
    bool runs;
};

TEST_F(ActionOnTrigger2DTest, OnlyTheConfiguredKindOfContactWithTheTestedTagRunsTheLists) {
    const FilterCase cases[] = {
        {TouchFrom::TRIGGER_AND_COLLIDER, Contact::Trigger, "Player", true},
        {TouchFrom::TRIGGER_AND_COLLIDER, Contact::Collision, "Player", true},
        {TouchFrom::TRIGGER_ONLY, Contact::Trigger, "Player", true},
        {TouchFrom::TRIGGER_ONLY, Contact::Collision, "Player", false},
        {TouchFrom::COLLIDER_ONLY, Contact::Trigger, "Player", false},
        {TouchFrom::COLLIDER_ONLY, Contact::Collision, "Player", true},
        {TouchFrom::TRIGGER_AND_COLLIDER, Contact::Trigger, "Enemy", false},
        {TouchFrom::TRIGGER_AND_COLLIDER, Contact::Collision, "Untagged", false},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE("touchFrom " + std::to_string(static_cast<int>(c.touchFrom)) + ", " +
                     (c.contact == Contact::Trigger ? "trigger" : "collision") + " with " +
                     c.otherTag);
        // The rows share one trigger, so counts left from the row before would spoil the
        // comparison. One-shot mode stays off here; with it on, a spent trigger would hold back
        // the enter list in later matching rows.
        enters = exits = stays = 0;
        trigger->touchFrom = c.touchFrom;
        other->setTag(c.otherTag);
        enter(c.contact);
        stay(c.contact);
        exit(c.contact);
        const int expected = c.runs ? 1 : 0;
        EXPECT_EQ(enters, expected);
        EXPECT_EQ(stays, expected);
        EXPECT_EQ(exits, expected);
    }
}

TEST_F(ActionOnTrigger2DTest, OneShotRunsItsEnterActionsOnceUntilReArmed) {
    trigger->oneShotAction = true;
    // Three full passes: enter runs in the first only, while stay and exit run in each, giving 1,
    // 3 and 3.
    for (int i = 0; i < 3; ++i) {
        enter(Contact::Trigger);
        stay(Contact::Trigger);
        exit(Contact::Trigger);
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(stays, 3) << "a spent trigger keeps its stay actions";
    EXPECT_EQ(exits, 3) << "a spent trigger keeps its exit actions";
    EXPECT_TRUE(trigger->triggered());

    // Reset, Respawn and ModifyTriggered(false) each re-arm the trigger, as the enter that follows
    // each one shows. The last enter has no re-arming before it, so the count stays at 4.
    trigger->Reset();
    enter(Contact::Collision);
    EXPECT_EQ(enters, 2);
    trigger->Respawn();
    enter(Contact::Trigger);
    EXPECT_EQ(enters, 3);
    trigger->ModifyTriggered(false);
    enter(Contact::Trigger);
    EXPECT_EQ(enters, 4);
    enter(Contact::Trigger);
    EXPECT_EQ(enters, 4);
}

TEST_F(ActionOnTrigger2DTest, WithoutOneShotEveryEnterRunsAndInitChangesNothing) {
    trigger->Init();
    enter(Contact::Trigger);
    enter(Contact::Collision);
    EXPECT_EQ(enters, 2);
    // Two enters have run, yet the flag is off: without one-shot mode an enter does not mark the
    // trigger as spent.
    EXPECT_FALSE(trigger->triggered());
}

TEST(ActionOnTrigger2DSceneTest, AFallingPlayerThroughASensorCallsTheConfiguredOperation) {
    VantorGameEngine::registerLevelTypes();
    // The scene text names colliders and a body by type, so the physics types must be registered
    // before it is loaded.
    platform::registerPhysicsTypes();
    platform::Harness h;
    // The sensor switches the lamp on by a by-name call, once, as a level designer sets it up.
    platform::Scene* scene = h.loadSceneText(R"({"nodes": [
      {"name": "Lamp", "components": [{"type": "VantorGameEngine.ActionOnTrigger2D"}]},
      {"name": "Sensor", "position": [0, -2, 0], "components": [
        {"type": "platform.BoxCollider2D", "fields": {"size": [4, 1], "isTrigger": true}},
        {"type": "VantorGameEngine.ActionOnTrigger2D", "fields": {
          "tagToTest": "Player", "oneShotAction": true, "touchFrom": "TRIGGER_ONLY",
          "actions": [{"target": {"node": "Lamp"}, "operation": "ModifyTriggered", "argument": true}]}}]},
      {"name": "Ball", "tag": "Player", "components": [
        {"type": "platform.CircleCollider2D", "fields": {"radius": 0.25}},
        {"type": "platform.Rigidbody2D"}]}
    ]})");
    ASSERT_NE(scene, nullptr);
    // The lamp is another ActionOnTrigger2D, with no collider of its own; its triggered flag
    // stands for the light and is set by the sensor's call.
    auto* lamp = scene->findRoot("Lamp")->getComponent<ActionOnTrigger2D>();
    ASSERT_NE(lamp, nullptr);
    // The ball starts at y = 0 and the sensor's top is at -2 + 0.5 = -1.5, so with radius 0.25
    // contact begins once the ball has fallen 1.25.
    h.step(120);
    EXPECT_TRUE(lamp->triggered());
    EXPECT_FALSE(h.log().containsError(""));
}

}  // namespace
