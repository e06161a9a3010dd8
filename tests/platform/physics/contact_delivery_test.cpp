#include "physics_fixture.h"
#include "platform/physics/contact_listener.h"

namespace platform::test {
namespace {

// Deactivates whatever touches it, as a target does with the bullet that breaks it.
struct Breaker : Component, ContactListener {
    void onTriggerEnter(Collider& other) override { other.node()->setActive(false); }
    void onCollisionEnter(const Collision& c) override { c.node->setActive(false); }
};

class ContactDeliveryTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

// The target is registered first, so its handler runs first and deactivates the ball before
// the ball's own handler has run.
TEST_P(ContactDeliveryTest, BothSidesHearTheEnterWhenTheFirstDeactivatesTheOther) {
    const bool trigger = GetParam();
    const std::string kind = trigger ? "trigger" : "collision";
    Node* target = node("Target", {1, 0, 0});
    box(target, {0.5f, 2, 2})->isTrigger = trigger;
    target->addComponent<Breaker>();
    auto* targetLog = target->addComponent<ContactLog>();
    Node* ball = node("Ball", {0, 0, 0});
    sphere(ball, 0.15f);
    body(ball, false, false)->setVelocity({20, 0, 0});
    auto* ballLog = ball->addComponent<ContactLog>();

    stepPhysics(10);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_EQ(ballLog->events, (std::vector<std::string>{kind + "Enter Target"}))
        << "a deactivated node hears no exit";
    EXPECT_EQ(targetLog->events,
              (std::vector<std::string>{kind + "Enter Ball", kind + "Exit Ball"}))
        << "the exit follows the whole enter";
}

INSTANTIATE_TEST_SUITE_P(TriggersAndCollisions, ContactDeliveryTest, ::testing::Bool());

}  // namespace
}  // namespace platform::test
