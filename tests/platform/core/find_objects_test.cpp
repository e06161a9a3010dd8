/*
 * Checks the scene-wide searches for a component type or a tag, and the collection of components
 * below one node, on small trees built in each test. A test creates its Harness first, then a
 * scene, then the nodes, since new nodes need a scene to go into. No frame is stepped here, so an
 * object passed to destroy is still pending while the search runs. Results are compared by
 * pointer, which makes the order of creation part of what is checked.
 */
#include "platform/core/find_objects.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/testing/harness.h"

namespace {

struct Marker : platform::Component {};
struct SpecialMarker : Marker {};

TEST(FindFirstObjectOfType, WalksScenesInLoadOrderDepthFirst) {
    platform::Harness h;
    platform::Scene* first = platform::Scenes::create("First");
    platform::Scenes::setActiveScene(first);
    auto* a = platform::Node::create("A");
    // The inner create runs first, giving A, then Child, then Deep as a chain. The marker sits two
    // levels down so that a breadth-first walk would meet B before it.
    auto* deep = platform::Node::create("Deep", platform::Node::create("Child", a));
    auto* inDeep = deep->addComponent<SpecialMarker>();
    auto* b = platform::Node::create("B");
    b->addComponent<Marker>();

    platform::Scene* second = platform::Scenes::create("Second");
    platform::Scenes::setActiveScene(second);
    // The second scene is the active one during the search, yet its marker must lose to those of
    // the scene created earlier.
    platform::Node::create("C")->addComponent<Marker>();

    // The depth-first walk reaches A's grandchild before the second root, and a derived type
    // counts as the base.
    EXPECT_EQ(platform::findFirstObjectOfType<Marker>(), inDeep);
    EXPECT_EQ(platform::findFirstObjectOfType<SpecialMarker>(), inDeep);
}

TEST(FindFirstObjectOfType, SkipsInactiveAndDestroyPending) {
    platform::Harness h;
    platform::Scenes::create("S");
    auto* inactiveParent = platform::Node::create("Inactive");
    platform::Node::create("Child", inactiveParent)->addComponent<Marker>();
    // The marker's own node stays switched on; it is hidden through its parent alone.
    inactiveParent->setActive(false);
    auto* dying = platform::Node::create("Dying");
    dying->addComponent<Marker>();
    platform::Object::destroy(dying);
    auto* doomedComponentNode = platform::Node::create("DoomedComponent");
    // Here the node stays alive and just its component is pending, so the search has to check the
    // component as well as the node.
    platform::Object::destroy(doomedComponentNode->addComponent<Marker>());
    EXPECT_EQ(platform::findFirstObjectOfType<Marker>(), nullptr);

    auto* live = platform::Node::create("Live")->addComponent<Marker>();
    EXPECT_EQ(platform::findFirstObjectOfType<Marker>(), live);
}

TEST(FindFirstObjectOfType, SeesThePersistentSceneLast) {
    platform::Harness h;
    platform::Scenes::create("S");
    auto* kept = platform::Node::create("Kept");
    auto* persistent = kept->addComponent<Marker>();
    // Kept is older than InScene, so the last check would fail if age decided instead of the scene
    // the node lives in.
    platform::Scenes::dontDestroyOnLoad(kept);
    EXPECT_EQ(platform::findFirstObjectOfType<Marker>(), persistent);

    auto* inScene = platform::Node::create("InScene")->addComponent<Marker>();
    EXPECT_EQ(platform::findFirstObjectOfType<Marker>(), inScene);
}

TEST(FindNodeWithTag, FindsTheFirstLiveNodeCarryingTheTagInTheSameWalk) {
    platform::Harness h;
    platform::Scenes::create("S");
    auto* hidden = platform::Node::create("Hidden");
    hidden->setTag("Player");
    hidden->setActive(false);
    auto* dying = platform::Node::create("Dying");
    dying->setTag("Player");
    platform::Object::destroy(dying);
    EXPECT_EQ(platform::findNodeWithTag("Player"), nullptr);

    // Racer is a child of Racers, so the walk must go below the roots to reach it before the root
    // named Later.
    auto* racer = platform::Node::create("Racer", platform::Node::create("Racers"));
    racer->setTag("Player");
    platform::Node::create("Later")->setTag("Player");
    EXPECT_EQ(platform::findNodeWithTag("Player"), racer);
    EXPECT_EQ(platform::findNodeWithTag("Finish"), nullptr);
}

TEST(GetComponentsInChildren, CollectsDepthFirstAndLeavesInactiveSubtreesOutUnlessAsked) {
    platform::Harness h;
    platform::Scenes::create("S");
    auto* root = platform::Node::create("Chunk");
    auto* own = root->addComponent<Marker>();
    auto* first = platform::Node::create("First", root);
    auto* deep = platform::Node::create("Deep", first)->addComponent<SpecialMarker>();
    auto* off = platform::Node::create("Off", root);
    auto* inOff = platform::Node::create("InOff", off)->addComponent<Marker>();
    // Switched off after InOff got its marker, so the component exists and is left out for its
    // inactive branch alone. Passing true brings it back at its place in the walk, between deep
    // and last.
    off->setActive(false);
    auto* last = platform::Node::create("Last", root)->addComponent<Marker>();

    EXPECT_EQ(root->getComponentsInChildren<Marker>(), (std::vector<Marker*>{own, deep, last}));
    EXPECT_EQ(root->getComponentsInChildren<Marker>(true),
              (std::vector<Marker*>{own, deep, inOff, last}));
    EXPECT_EQ(root->getComponentsInChildren<SpecialMarker>(), (std::vector<SpecialMarker*>{deep}));
    // The node asked is itself inactive, so its subtree counts as inactive too and the result is
    // empty.
    EXPECT_TRUE(off->getComponentsInChildren<Marker>().empty());
}

}  // namespace
