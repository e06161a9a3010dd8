/*
 * Checks rotations and the node hierarchy's local and world transforms against values worked out
 * by hand or by an independent calculation. The hierarchy tests change a node or one of its
 * ancestors and then read world values back, which is where a stale cache would show. The last
 * test covers move observers, whose reports depend on the same reads: a read of the world position
 * makes a watched node ready to be reported again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/testing/harness.h"

using namespace platform;

namespace {

// The tolerance is absolute and applies to each component by itself. Angles in degrees are
// compared with a looser one than positions.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The world position worked out from the local values alone, as an uncached reference.
Vec3 composedPosition(const Node& n) {
    Mat4 m = Mat4::trs(n.localPosition(), n.localRotation(), n.localScale());
    for (const Node* p = n.parent(); p != nullptr; p = p->parent()) {
        // The parent's matrix goes on the left, so a point passes through the node's own transform
        // first and the root's last.
        m = Mat4::trs(p->localPosition(), p->localRotation(), p->localScale()) * m;
    }
    return m.transformPoint({0, 0, 0});
}

// Keeps repeats and their order, so that one report can be told from two.
struct MoveLog : Node::MoveObserver {
    std::vector<Node*> moved;
    void nodeMoved(Node& node) override { moved.push_back(&node); }
};

}  // namespace

TEST(Rotation, YawOfNinetyTurnsForwardToPlusX) {
    expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3{1, 0, 0});
}

TEST(Rotation, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 in;
        Vec3 out;
    };
    // Angles outside the range wrap by a full turn: -10 reads back as 350 and 370 as 10. The
    // pitches stay clear of 90 degrees, where yaw and roll can no longer be told apart.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},     {{10, 20, 30}, {10, 20, 30}},     {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}}, {{45, 180, 270}, {45, 180, 270}}, {{0, 370, 0}, {0, 10, 0}},
    };
    for (const Case& c : cases) expectNear(Quat::euler(c.in).eulerAngles(), c.out, 1e-2f);
}

TEST(Rotation, EulerOrderIsZThenXThenY) {
    const Quat q = Quat::euler(30, 40, 50);
    // In a quaternion product the rightmost factor acts first: 50 degrees about Z, then 30 about
    // X, then 40 about Y.
    const Quat manual = Quat::angleAxis(40, {0, 1, 0}) * Quat::angleAxis(30, {1, 0, 0}) *
                        Quat::angleAxis(50, {0, 0, 1});
    expectNear(q * Vec3{1, 2, 3}, manual * Vec3{1, 2, 3});
}

TEST(Transform, WorldFollowsParentAndReparentingKeepsWorldOrLocal) {
    Harness h;
    Scenes::create("S");
    Node* parent = Node::create("P");
    parent->setPosition({10, 0, 0});
    parent->setEulerAngles({0, 90, 0});
    parent->setLocalScale({2, 2, 2});
    Node* child = Node::create("C", parent);
    // The local offset is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and then moved by
    // the parent's 10 along X.
    child->setLocalPosition({0, 0, 1});
    expectNear(child->position(), {12, 0, 0});  // forward of the parent is +X, scaled by 2
    expectNear(child->lossyScale(), {2, 2, 2});

    Node* other = Node::create("O");
    other->setPosition({0, 5, 0});
    // With true the world values stay and the local ones are recomputed: under a parent at height
    // 5, (12, 0, 0) becomes (12, -5, 0).
    child->setParent(other, true);
    expectNear(child->position(), {12, 0, 0});
    expectNear(child->lossyScale(), {2, 2, 2});
    expectNear(child->eulerAngles(), {0, 90, 0}, 1e-2f);

    // With false the local values are kept as they are, so (12, -5, 0) is now read relative to P
    // and the world position changes.
    child->setParent(parent, false);
    expectNear(child->localPosition(), {12, -5, 0});
    EXPECT_EQ(child->parent(), parent);
    EXPECT_EQ(parent->find("C"), child);
    EXPECT_EQ(child->path(), "P/C");
}

TEST(Transform, RotateTurnsAboutTheNodesOwnAxes) {
    Harness h;
    Node* n = Node::create("N");
    n->setLocalEulerAngles({0, 90, 0});
    n->rotate({90, 0, 0});  // about its own right axis, world -Z: the nose goes down
    expectNear(n->forward(), Vec3{0, -1, 0});
    // This undoes the pitch and leaves a yaw of 90. The two rolls of 30 about the node's own
    // forward axis then add up to 60.
    n->rotate({-90, 0, 0});
    n->rotate({0, 0, 30});
    n->rotate({0, 0, 30});
    expectNear(n->eulerAngles(), Vec3{0, 90, 60}, 1e-2f);
}

TEST(Transform, NodeCannotBecomeChildOfItsDescendant) {
    Harness h;
    Scenes::create("S");
    Node* a = Node::create("A");
    Node* b = Node::create("B", a);
    // The refused call must leave A a root, because a cycle would make any walk up the parents
    // endless.
    a->setParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(h.log().containsError("descendant"));
}

TEST(Transform, InverseTransformPointUndoesTransformPoint) {
    Harness h;
    Scenes::create("S");
    Node* n = Node::create("N");
    n->setPosition({1, 2, 3});
    n->setEulerAngles({10, 20, 30});
    // The scale differs per axis, so the round trip fails unless the inverse undoes move, turn and
    // scale in exactly the reverse order.
    n->setLocalScale({1, 2, 3});
    expectNear(n->inverseTransformPoint(n->transformPoint({4, 5, 6})), {4, 5, 6}, 1e-3f);
}

TEST(Transform, CachedWorldValuesFollowEveryChangeAboveThem) {
    Harness h;
    Scenes::create("S");
    Node* top = Node::create("Top");
    Node* middle = Node::create("Middle", top);
    Node* leaf = Node::create("Leaf", middle);
    leaf->setLocalPosition({0, 0, 1});
    Node* other = Node::create("Other");
    other->setPosition({0, 4, 0});
    // The changes build on one another and their order matters. They cover position, rotation and
    // scale at different levels, a world position set on the leaf itself, and a new parent.
    const std::vector<std::function<void()>> changes = {
        [&] {
            top->setLocalPosition({1, 2, 3});
        },
        [&] { middle->setLocalRotation(Quat::euler(0, 90, 0)); },
        [&] {
            top->setLocalScale({2, 2, 2});
        },
        [&] {
            middle->translate({1, 0, 0});
        },
        [&] {
            top->rotate({0, 0, 45});
        },
        [&] {
            leaf->setPosition({5, 5, 5});
        },
        [&] { middle->setParent(other, false); },
        [&] {
            // The middle node now hangs below Other, so this change has to reach the leaf through
            // its new parent.
            other->setEulerAngles({30, 0, 0});
        },
        [&] {
            middle->setLocalEulerAngles({0, 0, 0});
        },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        (void)leaf->position();  // the cache is full before each change
        changes[i]();
        SCOPED_TRACE(i);
        expectNear(leaf->position(), composedPosition(*leaf), 1e-3f);
        // A local step of one along X must come out as the world right axis times the world scale.
        // The scales here are uniform, so lossyScale is exact.
        expectNear(leaf->transformPoint({1, 0, 0}) - leaf->position(),
                   leaf->right() * leaf->lossyScale().x, 1e-3f);
    }
}

TEST(Transform, AWatchedNodeIsReportedOnceUntilItsWorldIsReadAgain) {
    Harness h;
    Scenes::create("S");
    MoveLog log;
    // The returned bit identifies this observer when a node is watched and again when the observer
    // is removed.
    const int bit = Node::addMoveObserver(log);
    Node* parent = Node::create("P");
    Node* child = Node::create("C", parent);
    Node* unwatched = Node::create("U", parent);
    child->watchMoves(bit, true);
    (void)child->position();
    parent->setPosition({1, 0, 0});
    // The child has not been read since the first move, so this second one adds no report.
    parent->setPosition({2, 0, 0});
    EXPECT_EQ(log.moved, std::vector<Node*>{child}) << "one report until the child is read";
    expectNear(child->position(), {2, 0, 0});
    // The read just above made the child ready again, so this is its second report. The sibling's
    // move below adds none, as nobody watches it.
    child->setLocalPosition({0, 1, 0});
    unwatched->setLocalPosition({0, 1, 0});
    EXPECT_EQ(log.moved, (std::vector<Node*>{child, child}));
    (void)child->position();
    // The child was read once more first, so the silence after the next move comes from the ended
    // watch and not from a pending read.
    child->watchMoves(bit, false);
    parent->setPosition({3, 0, 0});
    EXPECT_EQ(log.moved.size(), 2u);
    // The observer has to be removed before the log, a local variable, goes out of scope.
    Node::removeMoveObserver(bit);
}
