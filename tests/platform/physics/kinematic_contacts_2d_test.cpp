/*
 * Checks when 2D kinematic bodies, which contacts do not push, report touching static and other
 * kinematic colliders. The first test takes one probe through touching, leaving, returning and
 * being destroyed. The parameterised test overlaps two shapes for two steps, moves them apart for
 * two, and compares both logs with a table. In that table a solid pair reports only if at least
 * one kinematic side has useFullKinematicContacts set.
 */
#include <ostream>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace platform::test {
namespace {

using KinematicContacts2DTest = PhysicsTest;
using Events = std::vector<std::string>;

Rigidbody2D* kinematic(Node* n, bool fullContacts) {
    auto* rb = n->addComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    rb->useFullKinematicContacts = fullContacts;
    return rb;
}

TEST_F(KinematicContacts2DTest, MovedCircleTouchesStaticBoxOnEveryStep) {
    Node* wall = node("Wall", {0, 0, 0});
    wall->addComponent<BoxCollider2D>()->size = {2, 2};
    auto* wallLog = wall->addComponent<ContactLog>();
    Node* probe = node("Probe", {-3, 0.2f, 0});
    probe->addComponent<CircleCollider2D>()->radius = 0.5f;
    kinematic(probe, true);
    auto* log = probe->addComponent<ContactLog>();
    // The probe's right edge is at -3 + 0.5 = -2.5 and the wall's left face at -1, so nothing
    // touches yet.
    stepPhysics(2);
    EXPECT_TRUE(log->events.empty());

    // The right edge is now at -1.45 + 0.5 = -0.95, which is 0.05 inside the wall. Nothing pushes
    // the probe out, so three steps give one enter and two stays.
    probe->setPosition({-1.45f, 0.2f, 0});
    stepPhysics(3);
    EXPECT_EQ(log->events,
              (Events{"collisionEnter2D Wall", "collisionStay2D Wall", "collisionStay2D Wall"}));
    EXPECT_EQ(wallLog->events,
              (Events{"collisionEnter2D Probe", "collisionStay2D Probe", "collisionStay2D Probe"}));
    for (const Collision2D& c : log->collisions2D) {
        EXPECT_EQ(c.node, wall);
        ASSERT_EQ(c.contacts.size(), 1u);
        // The tolerance also admits a point halfway into the overlap, at x = -0.975.
        EXPECT_NEAR(c.contacts[0].point.x, -1, 0.03f) << "on the wall's left face";
        EXPECT_NEAR(c.contacts[0].point.y, 0.2f, 1e-4f);
        EXPECT_NEAR(c.contacts[0].normal.x, -1, 1e-4f) << "from the wall towards the probe";
        EXPECT_NEAR(c.contacts[0].normal.y, 0, 1e-4f);
    }
    ASSERT_FALSE(wallLog->collisions2D.empty());
    EXPECT_NEAR(wallLog->collisions2D.back().contacts[0].normal.x, 1, 1e-4f);
    EXPECT_EQ(wallLog->collisions2D.back().rigidbody, probe->getComponent<Rigidbody2D>());

    probe->setPosition({-3, 0.2f, 0});
    stepPhysics(2);
    EXPECT_EQ(log->events.back(), "collisionExit2D Wall");
    EXPECT_EQ(wallLog->count("collisionExit2D Probe"), 1);
    // One enter, two stays and one exit make 4; the second step apart adds nothing.
    EXPECT_EQ(log->events.size(), 4u);

    probe->setPosition({-1.45f, 0.2f, 0});
    stepPhysics(1);
    EXPECT_EQ(wallLog->count("collisionEnter2D Probe"), 2);
    // No step follows, so the exit has to come from the destroy call itself.
    Object::destroyImmediate(probe);
    EXPECT_EQ(wallLog->count("collisionExit2D Probe"), 2) << "a destroyed probe leaves at once";
}

enum class Shape { Box, Circle };

// A is kinematic; B is static, or kinematic. Both overlap by 0.05 along x, A on the left.
struct PairCase {
    const char* name;
    Shape a, b;
    bool aFull;
    bool bKinematic, bFull;
    bool bTrigger;
    // Empty means that neither side hears anything, since B's expected list is derived from this
    // one.
    Events heardByA;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of the
// struct's bytes.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

// The two steps in contact give enter and stay, and the two steps apart give a single exit.
const Events kCollision{"collisionEnter2D B", "collisionStay2D B", "collisionExit2D B"};
const Events kTrigger{"triggerEnter2D B", "triggerStay2D B", "triggerExit2D B"};

class KinematicPair2DTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {
protected:
    // Both shapes are 1 wide along x, so every pairing overlaps alike: A's right edge is at -0.95
    // + 0.5 = -0.45 and B's left edge at -0.5.
    static void addShape(Node* n, Shape shape) {
        if (shape == Shape::Box) {
            n->addComponent<BoxCollider2D>()->size = {1, 1};
        } else {
            n->addComponent<CircleCollider2D>()->radius = 0.5f;
        }
    }
};

TEST_P(KinematicPair2DTest, FiresWhenAKinematicSideAsks) {
    const PairCase& c = GetParam();
    Node* a = node("A", {-0.95f, 0, 0});
    addShape(a, c.a);
    kinematic(a, c.aFull);
    auto* aLog = a->addComponent<ContactLog>();
    Node* b = node("B", {0, 0, 0});
    addShape(b, c.b);
    b->getComponent<Collider2D>()->isTrigger = c.bTrigger;
    if (c.bKinematic) kinematic(b, c.bFull);
    auto* bLog = b->addComponent<ContactLog>();
    stepPhysics(2);
    a->setPosition({-3, 0, 0});
    stepPhysics(2);

    EXPECT_EQ(aLog->events, c.heardByA);
    Events heardByB;
    // The events end in the one-letter name B, so changing the last character gives B's view:
    // "collisionEnter2D B" becomes "collisionEnter2D A". The loop variable is a copy, which leaves
    // the table as it was.
    for (std::string e : c.heardByA) heardByB.push_back(e.replace(e.size() - 1, 1, "A"));
    EXPECT_EQ(bLog->events, heardByB);
    for (const Collision2D& hit : aLog->collisions2D) {
        ASSERT_FALSE(hit.contacts.empty());
        for (const ContactPoint2D& p : hit.contacts) {
            EXPECT_NEAR(p.normal.x, -1, 1e-4f) << "from B towards A";
            // The middle of the overlap between -0.5 and -0.45; the tolerance also accepts a point
            // on either surface.
            EXPECT_NEAR(p.point.x, -0.475f, 0.03f);
        }
    }
}

// The four booleans in a row are aFull, bKinematic, bFull and bTrigger, in that order. The names
// become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, KinematicPair2DTest,
    ::testing::Values(
        PairCase{"CircleWithoutFlag", Shape::Circle, Shape::Box, false, false, false, false, {}},
        PairCase{"CircleIntoStaticBox", Shape::Circle, Shape::Box, true, false, false, false,
                 kCollision},
        PairCase{"BoxIntoStaticCircle", Shape::Box, Shape::Circle, true, false, false, false,
                 kCollision},
        PairCase{"BoxIntoStaticBox", Shape::Box, Shape::Box, true, false, false, false, kCollision},
        PairCase{"KinematicPairWithoutFlags",
                 Shape::Circle,
                 Shape::Circle,
                 false,
                 true,
                 false,
                 false,
                 {}},
        PairCase{"KinematicPairFlagOnFirst", Shape::Circle, Shape::Circle, true, true, false, false,
                 kCollision},
        PairCase{"KinematicPairFlagOnSecond", Shape::Box, Shape::Circle, false, true, true, false,
                 kCollision},
        PairCase{"KinematicPairFlagOnBoth", Shape::Circle, Shape::Box, true, true, true, false,
                 kCollision},
        PairCase{"StaticTrigger", Shape::Circle, Shape::Box, true, false, false, true, kTrigger},
        PairCase{"KinematicTrigger", Shape::Box, Shape::Box, false, true, true, true, kTrigger}),
    [](const ::testing::TestParamInfo<PairCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace platform::test
