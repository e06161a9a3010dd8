/*
 * Checks the order in which components get their steps when nodes are created, switched on and
 * off, stepped through frames and destroyed. The components defined here append a line to the
 * shared journal from their steps, and the tests compare it with the exact sequence expected.
 * Creation and enable steps run inside addComponent or setActive, while start, update and late
 * update wait for a step of the harness. Several tests therefore build a node while it is
 * inactive, activate it when it is complete, and clear the journal before the part they measure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/testing/harness.h"

using namespace platform;

namespace {

// Shared by the components and tests below; the fixture empties it before each test, so entries
// from an earlier one cannot leak in.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    // Has to be set before awake runs, or the first lines would carry the placeholder; addRecorder
    // does this through the callback of addComponent.
    std::string label = "?";
    void awake() override { journal.push_back(label + ".awake"); }
    void onEnable() override { journal.push_back(label + ".enable"); }
    void start() override { journal.push_back(label + ".start"); }
    void update() override { journal.push_back(label + ".update"); }
    void lateUpdate() override { journal.push_back(label + ".late"); }
    void onDisable() override { journal.push_back(label + ".disable"); }
    void onDestroy() override { journal.push_back(label + ".destroy"); }
};

// Adds a recorder labelled "late" to its node during its first update.
class Spawner : public Component {
public:
    bool spawned = false;
    void update() override {
        journal.push_back("spawner.update");
        // Without this guard each update would add another recorder and the second frame's journal
        // would grow.
        if (spawned) return;
        spawned = true;
        node()->addComponent<Recorder>([](Recorder& r) { r.label = "late"; });
    }
};

}  // namespace

namespace shop_screen {
// Never registered: its error lines still name it as registered names read.
class FailingStep : public Component {
public:
    // The exception must end up as an error line in the log and not escape from the frame step.
    void update() override { throw std::runtime_error("no stock"); }
};
}  // namespace shop_screen

namespace {

// Requests its node's destruction and then writes a line, which shows that the rest of awake still
// runs after the request.
class SelfDestroyer : public Component {
public:
    void awake() override {
        Object::destroy(node());
        journal.push_back("selfdestroyer.rest-of-awake");
    }
    void update() override { journal.push_back("selfdestroyer.update"); }
};

// Overrides no step, so its phase mask must come out as zero.
class Passive : public Component {};

class RenderRecorder : public EngineSystem {
public:
    void render(Application&) override { journal.push_back("render"); }
};

// The callback runs before awake and enable, so even the first journal lines show the right label.
Recorder* addRecorder(Node* n, const std::string& label) {
    return n->addComponent<Recorder>([&](Recorder& r) { r.label = label; });
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    // As a fixture member it is constructed before SetUp and the test body, so scenes and nodes
    // can be created from the first line of a test.
    Harness h;
};

}  // namespace

// Each component finishes awake and enable before the next is added, but from start on a phase
// runs through both components before the next phase begins. The second frame repeats update and
// late update without another start.
TEST_F(LifecycleTest, StepsRunInFrameOrderAcrossComponents) {
    Scenes::create("S");
    Node* n = Node::create("N");
    addRecorder(n, "a");
    addRecorder(n, "b");
    h.step(2);
    const std::vector<std::string> expected = {
        "a.awake",  "a.enable", "b.awake", "b.enable", "a.start",  "b.start", "a.update",
        "b.update", "a.late",   "b.late",  "a.update", "b.update", "a.late",  "b.late"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsOnTheNextPass) {
    Scenes::create("S");
    Node* n = Node::create("N");
    n->addComponent<Spawner>();
    h.step(1);
    // Added during the spawner's update: creation and enable at once, no start or update yet,
    // and its label is already set when they run.
    EXPECT_EQ(journal, (std::vector<std::string>{"spawner.update", "late.awake", "late.enable"}));
    journal.clear();
    h.step(1);
    // Starts come before all updates of the frame, so late.start stands ahead of spawner.update
    // although the spawner is the older component.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.start", "spawner.update", "late.update",
                                                 "late.late"}));
}

TEST_F(LifecycleTest, NodeThatDestroysItselfInAwakeIsGoneAtEndOfFrame) {
    Scenes::create("S");
    Node* n = Node::create("N");
    Ref<Node> ref(n);
    // Awake runs inside this call, which is why the journal has its line before any frame is
    // stepped.
    n->addComponent<SelfDestroyer>();
    EXPECT_EQ(journal, (std::vector<std::string>{"selfdestroyer.rest-of-awake"}));
    EXPECT_TRUE(ref);  // deferred
    h.step(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "selfdestroyer.update"), 0);
}

// All starts run first; then the destroyer, activated before the victim, updates and marks it.
// From there neither the victim nor its child gets update or late update. The disable steps go
// from parent to child, the destroy steps from child to parent.
TEST_F(LifecycleTest, ANodeMarkedForDestructionGetsNoFurtherStepsDownItsWholeTree) {
    struct Destroyer : Component {
        Ref<Node> victim;
        void update() override {
            journal.push_back("destroyer.update");
            Object::destroy(victim.get());
        }
    };
    Scenes::create("S");
    Node* host = Node::create("Host");
    host->setActive(false);
    auto* destroyer = host->addComponent<Destroyer>();
    host->setActive(true);
    Node* victim = Node::create("Victim");
    victim->setActive(false);
    addRecorder(victim, "victim");
    addRecorder(Node::create("Child", victim), "child");
    victim->setActive(true);
    // Must be set before the first frame, as the destroyer's update uses it without a check.
    destroyer->victim = victim;
    journal.clear();
    h.step(1);
    // Started earlier in the frame, then destroyed: no update or late step after the request.
    EXPECT_EQ(journal, (std::vector<std::string>{"victim.start", "child.start", "destroyer.update",
                                                 "victim.disable", "child.disable", "child.destroy",
                                                 "victim.destroy"}));
}

// The teardown of the node and the call nested in onDestroy both cover the recorder, yet its
// disable and destroy steps may each appear just once.
TEST_F(LifecycleTest, ADestroyStepThatDestroysASiblingAtOnceRunsItsStepsOnce) {
    struct SiblingDestroyer : Component {
        Ref<Component> sibling;
        void onDestroy() override { Object::destroyImmediate(sibling.get()); }
    };
    Scenes::create("S");
    Node* n = Node::create("N");
    auto* destroyer = n->addComponent<SiblingDestroyer>();
    destroyer->sibling = addRecorder(n, "r");
    journal.clear();
    Object::destroyImmediate(n);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.disable", "r.destroy"}));
}

// The children are X, A and B, and A destroys X while their parent is being torn down. If X leaves
// the child list in the middle of a walk by index, B moves up a place and could be passed over;
// b.destroy in the journal shows that it was reached.
TEST_F(LifecycleTest,
       ADestroyStepThatDestroysAnEarlierSiblingNodeAtOnceLeavesNoSiblingUndestroyed) {
    struct NodeDestroyer : Component {
        Ref<Node> sibling;
        void onDestroy() override { Object::destroyImmediate(sibling.get()); }
    };
    Scenes::create("S");
    Node* parent = Node::create("P");
    Node* earlier = Node::create("X", parent);
    Node* destroyer = Node::create("A", parent);
    Node* later = Node::create("B", parent);
    addRecorder(earlier, "x");
    destroyer->addComponent<NodeDestroyer>()->sibling = earlier;
    addRecorder(later, "b");
    journal.clear();
    Object::destroyImmediate(parent);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"x.disable", "b.disable", "x.destroy", "b.destroy"}));
}

// Switching the parent off makes the child inactive in the hierarchy but leaves its own flag set,
// so switching the parent on again is enough to bring it back. The journal shows enable without a
// second awake or start, and the frame stepped in between adds nothing.
TEST_F(LifecycleTest, DeactivationDisablesAndReactivationEnablesWithoutSecondCreation) {
    Scenes::create("S");
    Node* parent = Node::create("P");
    Node* child = Node::create("C", parent);
    child->setActive(false);
    addRecorder(child, "c");
    child->setActive(true);
    h.step(1);
    journal.clear();
    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    h.step(1);
    parent->setActive(true);
    h.step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.disable", "c.enable", "c.update", "c.late"}));
}

// Copied, moved and base-type references all have to notice the destruction. They still read as
// set after the request and turn empty once the frame has ended.
TEST_F(LifecycleTest, DestroyRunsDisableThenDestroyAndRefsReadNone) {
    Scenes::create("S");
    Node* n = Node::create("N");
    n->setActive(false);
    Recorder* r = addRecorder(n, "r");
    n->setActive(true);
    Ref<Recorder> a(r);
    Ref<Component> b(r);
    Ref<Recorder> c = a;
    Ref<Recorder> moved = std::move(c);
    Object::destroy(r);
    EXPECT_TRUE(a);
    h.step(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(moved);
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(journal.back(), "r.destroy");
    EXPECT_TRUE(n->components().empty());
}

TEST_F(LifecycleTest, DisableDuringWalkSkipsWithoutSkippingOthers) {
    struct Disabler : Component {
        Ref<Component> victim;
        void update() override {
            journal.push_back("disabler.update");
            // Runs while the update phase is under way. The victim comes later in the same walk
            // and must be skipped, while the component after it must still get its turn.
            if (victim) victim->setEnabled(false);
        }
    };
    Scenes::create("S");
    Node* n = Node::create("N");
    n->setActive(false);
    auto* d = n->addComponent<Disabler>();
    Recorder* victim = addRecorder(n, "victim");
    Recorder* other = addRecorder(n, "other");
    d->victim = victim;
    n->setActive(true);
    h.step(1);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "other.update"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "victim.update"), journal.end());
    EXPECT_FALSE(victim->isActiveAndEnabled());
    (void)other;
}

TEST_F(LifecycleTest, ComponentsWithoutPerFrameStepsAreNeverVisited) {
    Scenes::create("S");
    Node* n = Node::create("N");
    n->addComponent<Passive>();
    EXPECT_EQ(detail::phaseMaskOf<Passive>(), 0u);
    // Recorder also overrides start, enable and others, but the mask holds just the phases that
    // repeat each frame.
    EXPECT_EQ(detail::phaseMaskOf<Recorder>(), phase::kUpdate | phase::kLateUpdate);
}

// The first frame runs awake to late update with drawing off; the second adds "render" after the
// late update, so the word appears once, at the very end.
TEST_F(LifecycleTest, FramesWithRenderingOffRunEveryStepButTheDrawing) {
    h.app().addSystem(std::make_unique<RenderRecorder>());
    Scenes::create("S");
    addRecorder(Node::create("N"), "a");
    h.app().setRendering(false);
    h.step(1);
    h.app().setRendering(true);
    h.step(1);
    const std::vector<std::string> expected = {"a.awake", "a.enable", "a.start", "a.update",
                                               "a.late",  "a.update", "a.late",  "render"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, ErrorLinesNameAnUnregisteredComponentReadably) {
    Scenes::create("S");
    Node::create("N")->addComponent<shop_screen::FailingStep>();
    h.step();
    // The namespace separator is written as a dot, and the exception's text follows the colon.
    EXPECT_TRUE(h.log().containsError("Error in update of shop_screen.FailingStep: no stock"));
}
