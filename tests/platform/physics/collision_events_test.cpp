/*
 * Checks the contact events bodies and colliders receive: enter, stay and exit, on which side, in
 * what order and with what data. Tests place nodes, attach ContactLog components, step the physics
 * and compare the logged strings, which name the event and the other node. Later tests disable,
 * deactivate or destroy nodes during a contact, where the exits must arrive within that very call.
 * One test does so from inside a handler, so the dispatch has to cope with nodes that vanish while
 * it runs.
 */
#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/contact_listener.h"

namespace platform::test {
namespace {

using CollisionEventsTest = PhysicsTest;

// A sphere pushed into a box face: one enter on each side with points on that face, then an
// exit once it bounces away.
struct Shot {
    Node* ball;
    Node* wall;
    ContactLog* ballLog;
    ContactLog* wallLog;
};

Shot shootAtWall(float speed) {
    Shot s{};
    s.wall = Node::create("Wall");
    s.wall->setPosition({5, 0, 0});
    s.wall->addComponent<BoxCollider>()->size = {1, 4, 4};  // face at x = 4.5
    s.wallLog = s.wall->addComponent<ContactLog>();
    s.ball = Node::create("Ball");
    s.ball->addComponent<SphereCollider>()->radius = 0.25f;
    auto* rb = s.ball->addComponent<Rigidbody>();
    // Without gravity the ball flies along y = 0, which the contact point's height is checked
    // against.
    rb->useGravity = false;
    rb->mass = 0.5f;
    // An impulse changes velocity by impulse / mass, so with a mass of 0.5 this gives exactly the
    // speed asked for: 10 * 0.5 / 0.5 = 10.
    rb->addForce({speed * 0.5f, 0, 0}, ForceMode::Impulse);
    s.ballLog = s.ball->addComponent<ContactLog>();
    return s;
}

TEST_F(CollisionEventsTest, ImpulseHitsBoxOnceOnEachSideThenExitsOnBounce) {
    Shot s = shootAtWall(10);
    // Read before the first step: the impulse shows in the velocity at once.
    EXPECT_FLOAT_EQ(s.ball->getComponent<Rigidbody>()->velocity().x, 10);
    // The ball's surface starts at x = 0.25, so it flies 4.25 to the face. The steps must cover
    // that flight and enough of the way back to end the contact.
    stepPhysics(60);

    EXPECT_EQ(s.ballLog->count("collisionEnter Wall"), 1);
    EXPECT_EQ(s.wallLog->count("collisionEnter Ball"), 1);
    EXPECT_EQ(s.ballLog->count("collisionExit Wall"), 1);
    EXPECT_EQ(s.wallLog->count("collisionExit Ball"), 1);
    EXPECT_EQ(s.ballLog->events.front(), "collisionEnter Wall");
    EXPECT_EQ(s.ballLog->events.back(), "collisionExit Wall");
    EXPECT_LT(s.ball->getComponent<Rigidbody>()->velocity().x, 0) << "it bounced back";

    ASSERT_FALSE(s.wallLog->collisions.empty());
    // Each side gets the contact from its own point of view. The wall sees the ball come at 10
    // with the normal along +x; the ball sees the wall at -10 with the normal along -x.
    const Collision& seenByWall = s.wallLog->collisions.front();
    EXPECT_EQ(seenByWall.collider, s.ball->getComponent<Collider>());
    EXPECT_EQ(seenByWall.rigidbody, s.ball->getComponent<Rigidbody>());
    ASSERT_FALSE(seenByWall.contacts.empty());
    const ContactPoint& p = seenByWall.contacts.front();
    EXPECT_NEAR(p.point.x, 4.5f, 0.05f);
    EXPECT_NEAR(p.point.y, 0, 0.05f);
    EXPECT_NEAR(p.normal.x, 1, 1e-3f) << "points from the ball towards the wall";
    EXPECT_NEAR(seenByWall.relativeVelocity.x, 10, 1e-3f);

    const Collision& seenByBall = s.ballLog->collisions.front();
    EXPECT_EQ(seenByBall.node, s.wall);
    // The wall has a collider but no Rigidbody, so the ball's side has none to report.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_NEAR(seenByBall.contacts.front().normal.x, -1, 1e-3f);
    EXPECT_NEAR(seenByBall.relativeVelocity.x, -10, 1e-3f);
}

TEST_F(CollisionEventsTest, FastSmallSphereDoesNotPassThroughThinBox) {
    Node* wall = node("Wall", {5, 0, 0});
    box(wall, {0.5f, 4, 4});
    Node* ball = node("Ball", {0, 0, 0});
    sphere(ball, 0.1f);
    Rigidbody* rb = body(ball, false, false);
    // The wall is 0.5 thick and the ball 0.2 across, so a move of more than 0.7 in one step could
    // jump from one side to the other without ever overlapping. At 120 units a second that takes
    // less than 6 ms.
    rb->setVelocity({120, 0, 0});
    auto* log = ball->addComponent<ContactLog>();
    stepPhysics(10);
    EXPECT_LT(ball->position().x, 5) << "the ball ended behind the wall";
    EXPECT_EQ(log->count("collisionEnter Wall"), 1);
}

TEST_F(CollisionEventsTest, RestingContactStaysOnEveryStep) {
    Node* ground = node("Ground", {0, -0.5f, 0});
    box(ground, {10, 1, 10});
    // The ground's top is at -0.5 + 0.5 = 0 and so is the crate's base, so they touch from the
    // first step on.
    Node* crate = node("Crate", {0, 0.5f, 0});
    box(crate, Vec3::one());
    body(crate);
    auto* log = crate->addComponent<ContactLog>();
    stepPhysics(50);
    EXPECT_EQ(log->count("collisionEnter Ground"), 1);
    EXPECT_EQ(log->count("collisionExit Ground"), 0);
    // The first of the 50 steps gives the enter and each of the other 49 a stay.
    EXPECT_EQ(log->count("collisionStay Ground"), 49);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.02f);
}

TEST_F(CollisionEventsTest, ColliderOnChildReportsToTheBodyNodeToo) {
    Node* ground = node("Ground", {0, -0.5f, 0});
    box(ground, {10, 1, 10});
    Node* car = node("Car", {0, 1, 0});
    body(car);
    auto* carLog = car->addComponent<ContactLog>();
    Node* wheel = Node::create("Wheel", car);
    // The wheel's lowest point is 1 - 0.5 - 0.25 = 0.25 above the ground. The car therefore drops
    // by 0.25 and comes to rest at 0.75, although its own node has no collider.
    wheel->setLocalPosition({0, -0.5f, 0});
    sphere(wheel, 0.25f);
    auto* wheelLog = wheel->addComponent<ContactLog>();
    stepPhysics(40);
    EXPECT_EQ(carLog->count("collisionEnter Ground"), 1);
    EXPECT_EQ(wheelLog->count("collisionEnter Ground"), 1);
    EXPECT_NEAR(car->position().y, 0.75f, 0.03f) << "the wheel carries the body";
}

TEST_F(CollisionEventsTest, DisablingAColliderMidContactEndsItWithExits) {
    Node* ground = node("Ground", {0, -0.5f, 0});
    auto* groundCollider = box(ground, {10, 1, 10});
    auto* groundLog = ground->addComponent<ContactLog>();
    Node* crate = node("Crate", {0, 0.5f, 0});
    box(crate, Vec3::one());
    body(crate);
    auto* log = crate->addComponent<ContactLog>();
    stepPhysics(5);
    ASSERT_EQ(log->count("collisionEnter Ground"), 1);

    // No step follows before the next checks, so both exits have to be sent from within this call.
    groundCollider->setEnabled(false);
    EXPECT_EQ(log->events.back(), "collisionExit Ground") << "at once, during the disable";
    EXPECT_EQ(groundLog->events.back(), "collisionExit Crate");
    // Counted after the exit, so an exit repeated by a later step would show as well as a new
    // enter or stay.
    const auto heard = log->events.size();
    stepPhysics(5);
    EXPECT_EQ(log->events.size(), heard) << "no more contact with a disabled collider";
    EXPECT_LT(crate->position().y, 0.48f) << "and it falls";
}

TEST_F(CollisionEventsTest, DeactivatingOrDestroyingANodeEndsItsContacts) {
    Node* ground = node("Ground", {0, -0.5f, 0});
    box(ground, {10, 1, 10});
    auto* groundLog = ground->addComponent<ContactLog>();
    Node* a = node("A", {-2, 0.5f, 0});
    box(a, Vec3::one());
    body(a);
    Node* b = node("B", {2, 0.5f, 0});
    box(b, Vec3::one());
    body(b);
    stepPhysics(3);
    ASSERT_EQ(groundLog->count("collisionEnter A"), 1);
    ASSERT_EQ(groundLog->count("collisionEnter B"), 1);

    a->setActive(false);
    EXPECT_EQ(groundLog->count("collisionExit A"), 1);
    // The pointer b is dead after this line, so the checks that follow go by the name in the
    // ground's log.
    Object::destroyImmediate(b);
    EXPECT_EQ(groundLog->count("collisionExit B"), 1);
    stepPhysics(3);
    EXPECT_EQ(groundLog->count("collisionExit A"), 1);
    // In the first three steps each crate gave one enter and two stays, 4 stays for both. The
    // three steps after the removal must add none.
    EXPECT_EQ(groundLog->count("collisionStay A") + groundLog->count("collisionStay B"), 4);
}

// Destroys the other node, or its own, from inside a contact handler.
struct Destroyer : Component, ContactListener {
    bool self = false;
    // Destroys at once and not at the end of the frame, so the node is gone while the contacts of
    // the same step are still being handed out.
    void onCollisionEnter(const Collision& c) override {
        Object::destroyImmediate(self ? node() : c.node);
    }
};

TEST_F(CollisionEventsTest, HandlersMayDestroyEitherSideMidDispatch) {
    // Pairs are dispatched in creation order: (Ground, Killer), (Ground, Victim),
    // (Ground, Bystander). The killer destroys itself, the victim's handler destroys the ground.
    Node* ground = node("Ground", {0, -0.5f, 0});
    box(ground, {10, 1, 10});
    // A raw pointer cannot tell that its node was destroyed; a Ref turns false, which is what the
    // checks below read.
    const Ref<Node> groundRef(ground);
    Node* killer = node("Killer", {-2, 0.5f, 0});
    box(killer, Vec3::one());
    body(killer);
    killer->addComponent<Destroyer>()->self = true;
    const Ref<Node> killerRef(killer);
    Node* victim = node("Victim", {2, 0.5f, 0});
    box(victim, Vec3::one());
    body(victim);
    victim->addComponent<Destroyer>();
    Node* bystander = node("Bystander", {0, 0.5f, 0});
    box(bystander, Vec3::one());
    body(bystander);
    auto* bystanderLog = bystander->addComponent<ContactLog>();

    // One step carries the whole chain: the killer removes itself, the victim then removes the
    // ground, and the bystander's pair comes up with its other side already gone. It gets no
    // enter, and so must get no exit either.
    stepPhysics(1);
    EXPECT_FALSE(killerRef);
    EXPECT_FALSE(groundRef);
    EXPECT_TRUE(bystanderLog->events.empty()) << "no exit for an enter it never heard";
    stepPhysics(10);
    EXPECT_LT(bystander->position().y, 0.4f) << "nothing holds it up any more";
    // The victim destroys the other node and not its own, so it is still there to be read and
    // falls like the bystander.
    EXPECT_LT(victim->position().y, 0.4f);
}

TEST_F(CollisionEventsTest, SameInputsGiveTheSameContacts) {
    // Builds the scene, runs it and removes every node again, so the second run starts with none
    // of the first one's bodies left.
    auto run = [this] {
        std::vector<std::string> all;
        std::vector<Node*> made;
        Node* ground = node("Ground", {0, -0.5f, 0});
        box(ground, {20, 1, 20});
        auto* log = ground->addComponent<ContactLog>();
        made.push_back(ground);
        for (int i = 0; i < 8; ++i) {
            // Each box sits 0.3 further along x and 1 higher than the one before, from (0, 1) to
            // (2.1, 8). With sides of 0.8 they land on each other off centre, so the outcome
            // depends on many contacts.
            Node* n = node("Box" + std::to_string(i), {0.3f * static_cast<float>(i), 1.0f + i, 0});
            box(n, Vec3::one() * 0.8f);
            body(n);
            made.push_back(n);
        }
        stepPhysics(80);
        // Copied before the nodes are destroyed: the log belongs to the ground, and removing it or
        // the boxes could add exits or take the log away.
        all = log->events;
        // The last box's final x joins the events as text with six decimals, so a drift in motion
        // that leaves the events alike is caught too.
        all.push_back(std::to_string(made.back()->position().x));
        for (Node* n : made) Object::destroyImmediate(n);
        return all;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace platform::test
