/*
 * Loads scenes from JSON whose Probe component holds a list of calls, invokes the list and
 * compares what the Counter components wrote to a shared journal. A target given as a node in the
 * file is resolved at load, so mistakes in such a call refuse the whole scene. A target given as
 * the entered node, a tag or a scene path is looked up on each invoke, and a miss there is logged
 * and skipped. Naming a component type lets the operation and its argument be checked at load even
 * for those.
 */
#include "platform/data/action_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/testing/harness.h"
#include "test_types.h"

namespace {

using namespace platform;
using namespace data_test;

// The calls are pasted in as raw JSON, so they must form a complete array. Button is the third
// node, which is why the expected error paths start with /nodes/2.
std::string sceneWithCalls(const std::string& calls) {
    return R"({"nodes": [
      {"name": "Panel", "components": [{"type": "Test.Counter"}]},
      {"name": "Other", "components": [{"type": "Test.Counter"}]},
      {"name": "Button", "components": [{"type": "Test.Probe", "fields": {"onHit": )" +
           calls + "}}]}]}";
}

class ActionListTest : public ::testing::Test {
protected:
    // The types must be registered before a scene can name them. The journal is static and would
    // otherwise carry entries over from the previous test.
    void SetUp() override {
        registerTestTypes();
        Counter::calls.clear();
    }
    Harness harness_;
};

TEST_F(ActionListTest, CallsInOrderWithFixedArgumentsThenListeners) {
    // The first call names its component type and the others leave it out, so the operation is
    // looked up among the components of the node. The difference matters below, once the component
    // is gone.
    Scene* scene = harness_.loadSceneText(sceneWithCalls(R"([
      {"target": {"node": "Panel", "component": "Test.Counter"}, "operation": "Add", "argument": 3},
      {"target": {"node": "Panel"}, "operation": "Say", "argument": "hi"},
      {"target": {"node": "Panel"}, "operation": "Ping"},
      {"target": {"node": "Other"}, "operation": "Add", "argument": 4}])"));
    ASSERT_NE(scene, nullptr) << harness_.log().lines().back().text;
    ActionList& onHit = scene->findPath("Button")->getComponent<Probe>()->onHit;
    // A listener added in code runs after the calls read from the file.
    onHit.addListener([] { Counter::calls.emplace_back("listener"); });

    onHit.invoke();
    EXPECT_EQ(Counter::calls, (std::vector<std::string>{"add 3 Panel", "say hi", "ping",
                                                        "add 4 Other", "listener"}));

    // A destroyed node is skipped silently, and so is a typed call whose component is gone;
    // an untyped call that nothing answers is an error.
    Counter::calls.clear();
    // The immediate form is used because no frame is stepped before the next invoke.
    Object::destroyImmediate(scene->findPath("Other"));
    Object::destroyImmediate(scene->findPath("Panel")->getComponent<Counter>());
    onHit.invoke();
    // The listener still runs after four calls that reached nobody, so a failed or skipped call
    // does not end the list.
    EXPECT_EQ(Counter::calls, (std::vector<std::string>{"listener"}));
    EXPECT_TRUE(harness_.log().containsError("no component of Panel has the operation Say"));
    // Add was aimed at a typed target that lost its component and at a destroyed node, and neither
    // may leave an error.
    EXPECT_FALSE(harness_.log().containsError("operation Add"));
}

TEST_F(ActionListTest, CopiesTargetTheCopiedTree) {
    Scene* scene = harness_.loadSceneText(R"({"nodes": [{"name": "Menu",
      "components": [{"type": "Test.Counter"}],
      "children": [{"name": "Button", "components": [{"type": "Test.Probe", "fields": {
        "onHit": [{"target": {"node": "Menu"}, "operation": "Add", "argument": 1}]}}]}]}]})");
    ASSERT_NE(scene, nullptr);
    // The target lies inside the copied tree, so in the copy it has to point to the copied Menu.
    // The totals are kept per component, so 1 on the copy and 0 on the original tell the two
    // apart.
    Node* copy = Node::instantiate(*scene->findPath("Menu"));
    copy->find("Button")->getComponent<Probe>()->onHit.invoke();
    EXPECT_EQ(copy->getComponent<Counter>()->total, 1);
    EXPECT_EQ(scene->findPath("Menu")->getComponent<Counter>()->total, 0);
}

// A trigger inside a chunk reaches the racer, which lives in another file, through targets
// found when its list runs.
TEST_F(ActionListTest, TargetsFoundWhenTheListRunsReachOutsideTheFile) {
    Scene* level = harness_.loadSceneText(R"({"nodes": [
      {"name": "Racers", "children": [{"name": "Boy", "components": [{"type": "Test.Counter"}]}]},
      {"name": "Camera", "components": [{"type": "Test.Counter"}]}]})",
                                          "Level");
    ASSERT_NE(level, nullptr);
    // None of these three targets names a node of this file, so the load has to accept them
    // without finding anything. The scene loaded first stays loaded and is searched when the list
    // runs.
    Scene* chunk = harness_.loadSceneText(R"({"nodes": [{"name": "Trigger", "components": [
      {"type": "Test.Probe", "fields": {"onHit": [
        {"target": {"entered": true}, "operation": "Add", "argument": 1},
        {"target": {"tag": "Player", "component": "Test.Counter"}, "operation": "Add", "argument": 2},
        {"target": {"scenePath": "Racers/Boy"}, "operation": "Say", "argument": "near end"}]}}]}]})",
                                          "Chunk");
    ASSERT_NE(chunk, nullptr) << harness_.log().lines().back().text;
    const ActionList& onHit = chunk->findPath("Trigger")->getComponent<Probe>()->onHit;

    // Nothing is tagged yet and nothing entered: those calls are reported and skipped.
    onHit.invoke();
    // The path lookup already succeeds, as Racers/Boy exists in the other scene, so the last call
    // runs after two that were skipped.
    EXPECT_EQ(Counter::calls, (std::vector<std::string>{"say near end"}));
    EXPECT_TRUE(harness_.log().containsError("no target for Add (no node entered)"));
    EXPECT_TRUE(harness_.log().containsError("no target for Add (no active node tagged Player)"));

    Counter::calls.clear();
    Node* boy = level->findPath("Racers/Boy");
    boy->setTag("Player");
    // The argument is the node that entered, here Camera, and it receives the first call. The tag
    // leads the second to Boy and the path leads the third to him too.
    onHit.invoke(level->findPath("Camera"));
    EXPECT_EQ(Counter::calls,
              (std::vector<std::string>{"add 1 Camera", "add 2 Boy", "say near end"}));

    // Copies keep looking their targets up; dumps write them as they were read.
    Counter::calls.clear();
    Object::destroyImmediate(boy);
    Node* copy = Node::instantiate(*chunk->findPath("Trigger"));
    // The copy is passed as the node that entered. It carries a Probe but no Counter, so Add finds
    // no receiver, and with Boy destroyed neither the tag nor the path finds a node. The journal
    // therefore stays empty.
    copy->getComponent<Probe>()->onHit.invoke(copy);
    EXPECT_EQ(Counter::calls, std::vector<std::string>{});
    EXPECT_TRUE(
        harness_.log().containsError("no component of Trigger(Clone) has the operation Add"));
    EXPECT_TRUE(harness_.log().containsError("no target for Say (nothing at Racers/Boy)"));
    WriteContext write;
    // Index 1 is the call by tag. Running the list must not have replaced the tag with the node it
    // found.
    EXPECT_EQ(FieldCodec<ActionList>::write(onHit, write)[1]["target"],
              nlohmann::ordered_json::parse(R"({"tag": "Player", "component": "Test.Counter"})"));
}

TEST_F(ActionListTest, ATargetFoundWhenTheListRunsTakesItsArgumentFromTheReceiver) {
    // The target names no component type, so at load nothing tells which argument Add takes and
    // the text "three" is accepted. The mismatch shows when the receiver is known; it is logged,
    // and the second call still adds 3.
    Scene* scene = harness_.loadSceneText(R"({"nodes": [
      {"name": "Panel", "components": [{"type": "Test.Counter"}]},
      {"name": "Button", "components": [{"type": "Test.Probe", "fields": {"onHit": [
        {"target": {"entered": true}, "operation": "Add", "argument": "three"},
        {"target": {"entered": true}, "operation": "Add", "argument": 3}]}}]}]})");
    ASSERT_NE(scene, nullptr);
    scene->findPath("Button")->getComponent<Probe>()->onHit.invoke(scene->findPath("Panel"));
    EXPECT_EQ(Counter::calls, (std::vector<std::string>{"add 3 Panel"}));
    EXPECT_TRUE(harness_.log().containsError("Add on Panel failed"));
    EXPECT_TRUE(harness_.log().containsError("expected an integer"));
}

TEST_F(ActionListTest, RefusesBadCallsAtLoad) {
    // Each pair holds a list of calls and the error it must cause. The path in the message leads
    // to the faulty key: node 2 is Button, component 0 its Probe, and onHit/0 the first call,
    // followed by argument, target or an unknown key.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"([{"target": {"node": "Panel"}, "operation": "Add", "argument": "three"}])",
         "TestScene: at /nodes/2/components/0/fields/onHit/0/argument: expected an integer"},
        {R"([{"target": {"node": "Panel"}, "operation": "Ping", "argument": 1}])",
         "TestScene: at /nodes/2/components/0/fields/onHit/0/argument: expected no argument"},
        {R"([{"target": {"node": "Panel", "component": "Test.Counter"}, "operation": "Jump"}])",
         "TestScene: at /nodes/2/components/0/fields/onHit/0/target: expected a component with "
         "the operation Jump on \"Panel\" of type Test.Counter"},
        {R"([{"target": {"node": "Nowhere"}, "operation": "Ping"}])",
         "TestScene: at /nodes/2/components/0/fields/onHit/0/target: expected a node at "
         "\"Nowhere\""},
        {R"([{"target": {"node": "Panel"}, "operation": "Ping", "arg": 1}])",
         "TestScene: at /nodes/2/components/0/fields/onHit/0/arg: expected a key of a call"},
        {R"([{"target": {"tag": 3}, "operation": "Ping"}])",
         "TestScene: at /nodes/2/components/0/fields/onHit/0/target: expected a target "
         "{\"node\": path}, {\"entered\": true}, {\"tag\": name} or {\"scenePath\": path}"},
        {R"([{"target": {"entered": true, "component": "Test.Nothing"}, "operation": "Ping"}])",
         "TestScene: at /nodes/2/components/0/fields/onHit/0/target/component: expected a "
         "registered component type"},
        {R"([{"target": {"tag": "Player", "component": "Test.Counter"}, "operation": "Jump"}])",
         "TestScene: at /nodes/2/components/0/fields/onHit/0/target: expected a component with "
         "the operation Jump"},
        {R"([{"target": {"scenePath": "A/B", "component": "Test.Counter"}, "operation": "Add",
              "argument": "three"}])",
         "TestScene: at /nodes/2/components/0/fields/onHit/0/argument: expected an integer"},
    };
    for (const auto& [calls, message] : cases) {
        SCOPED_TRACE(calls);
        // Without this, a message left by an earlier case could satisfy the check for this one.
        harness_.log().clear();
        // One bad call refuses the whole scene, so the result is null and not a scene with the
        // call left out.
        EXPECT_EQ(harness_.loadSceneText(sceneWithCalls(calls)), nullptr);
        EXPECT_TRUE(harness_.log().containsError(message))
            << (harness_.log().lines().empty() ? "" : harness_.log().lines().back().text);
    }
}

}  // namespace
