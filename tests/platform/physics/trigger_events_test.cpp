/*
 * Moves colliders into and out of triggers and compares the logged events with the exact sequence
 * expected. A pair gives one enter, then a stay for each further step in touch, then one exit. The
 * tests also cover which pairs may meet at all, by layer and by having a body, and what happens
 * when a handler disables a collider while events are still going out.
 */
#include "physics_fixture.h"
#include "platform/physics/contact_listener.h"

namespace platform::test {
namespace {

using TriggerEventsTest = PhysicsTest;

TEST_F(TriggerEventsTest, KinematicBoxMovedByItsNodeThroughStaticTrigger) {
    Node* gate = node("Gate", {3, 0, 0});
    box(gate, {1, 2, 2})->isTrigger = true;  // spans x 2.5 .. 3.5
    auto* gateLog = gate->addComponent<ContactLog>();
    Node* runner = node("Runner", {0, 0, 0});
    box(runner, {0.5f, 0.5f, 0.5f});
    body(runner, /*kinematic=*/true);
    auto* log = runner->addComponent<ContactLog>();

    // 0.25 units a step: touching while x is in 2.25 .. 3.75, steps 9 to 15.
    for (int i = 0; i < 24; ++i) {
        // The node is moved before each step, so step n sees the runner at x = 0.25 * n.
        runner->setPosition({0.25f * static_cast<float>(i + 1), 0, 0});
        stepPhysics(1);
    }
    std::vector<std::string> expected{"triggerEnter Gate"};
    // Steps 9 to 15 are seven touching steps: one enter and six stays. The first and last only
    // bring faces together, at x 2.25 and 3.75, and still count. The exit comes in step 16, at x =
    // 4.
    for (int i = 0; i < 6; ++i) expected.emplace_back("triggerStay Gate");
    expected.emplace_back("triggerExit Gate");
    EXPECT_EQ(log->events, expected);
    ASSERT_EQ(gateLog->events.size(), expected.size());
    EXPECT_EQ(gateLog->events.front(), "triggerEnter Runner");
    EXPECT_EQ(gateLog->events.back(), "triggerExit Runner");
}

// Disables the collider that enters it, during the same dispatch.
struct DisableOnEnter : Component, ContactListener {
    void onTriggerEnter(Collider& other) override { other.setEnabled(false); }
};

TEST_F(TriggerEventsTest, AnExitQueuedBeforeItsColliderIsDisabledMidDispatchIsStillDelivered) {
    Node* wall = node("Wall", {4.5f, 0, 0});  // registered first, so its enter goes out first
    box(wall, {1, 2, 2})->isTrigger = true;
    wall->addComponent<DisableOnEnter>();
    Node* gate = node("Gate", {3, 0, 0});
    box(gate, {1, 2, 2})->isTrigger = true;
    auto* gateLog = gate->addComponent<ContactLog>();
    // At 3.2 the runner spans 2.95 to 3.45, inside the gate (2.5 to 3.5) and short of the wall,
    // which begins at 4.
    Node* runner = node("Runner", {3.2f, 0, 0});
    box(runner, {0.5f, 0.5f, 0.5f});
    body(runner, /*kinematic=*/true);
    stepPhysics(1);
    ASSERT_EQ(gateLog->events, (std::vector<std::string>{"triggerEnter Runner"}));
    // At 4.3 it spans 4.05 to 4.55, so one step yields both the wall's enter and the gate's exit.
    // The wall's handler disables the runner's collider first, and the gate must still hear the
    // exit.
    runner->setPosition({4.3f, 0, 0});  // out of the gate and into the wall in one step
    stepPhysics(1);
    EXPECT_EQ(gateLog->events,
              (std::vector<std::string>{"triggerEnter Runner", "triggerExit Runner"}));
}

// None of these nodes has a body, so overlap gives no events, whether it is there from the start
// or comes from moving a node later.
TEST_F(TriggerEventsTest, StaticCollidersNeverMeetEachOther) {
    Node* zone = node("Zone", {0, 0, 0});
    box(zone, {2, 2, 2})->isTrigger = true;
    auto* log = zone->addComponent<ContactLog>();
    Node* wall = node("Wall", {0, 0, 0});
    box(wall, Vec3::one());
    Node* pushed = node("Pushed", {5, 0, 0});
    box(pushed, Vec3::one());
    stepPhysics(2);
    pushed->setPosition({0.5f, 0, 0});  // a static collider follows its node
    stepPhysics(2);
    EXPECT_TRUE(log->events.empty());
}

TEST_F(TriggerEventsTest, TriggerOnABodyStaysInsideAVolumeWithoutPushing) {
    Node* water = node("Water", {0, 0, 0});
    box(water, {10, 2, 10})->isTrigger = true;
    Node* swimmer = node("Swimmer", {0, 0, 0});
    box(swimmer, Vec3::one())->isTrigger = true;
    body(swimmer, false, /*gravity=*/false);
    auto* log = swimmer->addComponent<ContactLog>();
    stepPhysics(4);
    EXPECT_EQ(log->count("triggerEnter Water"), 1);
    // Four steps inside the volume: the first gives the enter, the other three a stay each.
    EXPECT_EQ(log->count("triggerStay Water"), 3);
    // The comparison is exact: with gravity off, any push from the overlap would show as a shift.
    EXPECT_EQ(swimmer->position(), Vec3::zero());
}

TEST_F(TriggerEventsTest, IgnoredLayersDoNotMeet) {
    Physics::ignoreLayerCollision(3, 4);
    // The layers are asked for in reverse order, since the setting holds for the pair both ways.
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(4, 3));
    Node* zone = node("Zone", {0, 0, 0});
    zone->setLayer(3);
    box(zone, {2, 2, 2})->isTrigger = true;
    auto* log = zone->addComponent<ContactLog>();
    Node* mover = node("Mover", {0, 0, 0});
    mover->setLayer(4);
    box(mover, Vec3::one());
    body(mover, true);
    stepPhysics(2);
    EXPECT_TRUE(log->events.empty());

    // Both nodes stay where they are, so the enter must come from lifting the ignore alone, not
    // from a new movement.
    Physics::ignoreLayerCollision(3, 4, false);
    stepPhysics(2);
    EXPECT_EQ(log->count("triggerEnter Mover"), 1);
    EXPECT_THROW(Physics::ignoreLayerCollision(32, 0), std::invalid_argument);
}

}  // namespace
}  // namespace platform::test
