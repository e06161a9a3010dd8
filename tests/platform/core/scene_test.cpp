/*
 * Exercises scene lifetime through the static Scenes functions: which scene receives new nodes,
 * what an unload takes with it and what a failed load leaves alone. Each test constructs a Harness
 * before it touches a scene or node. An unload finishes while the harness steps frames, so its
 * results are checked after stepUntil returns.
 */
#include "platform/core/scene.h"

#include <gtest/gtest.h>

#include "platform/core/node.h"
#include "platform/testing/harness.h"

using namespace platform;

namespace {

// The counts are static because they are read after the components themselves are gone.
class Counter : public Component {
public:
    static inline int awakes = 0;
    static inline int destroys = 0;
    void awake() override { ++awakes; }
    void onDestroy() override { ++destroys; }
};

}  // namespace

TEST(Scenes, PersistentNodeSurvivesTheUnloadOfItsScene) {
    Harness h;
    Scene* s = Scenes::create("Level");
    Node* keep = Node::create("Keep");
    Node* gone = Node::create("Gone");
    // A Ref turns false once its node is destroyed, so it can be tested after the unload, when the
    // raw pointer would dangle.
    Ref<Node> keepRef(keep);
    Ref<Node> goneRef(gone);
    Scenes::dontDestroyOnLoad(keep);
    EXPECT_EQ(keep->scene(), Scenes::persistentScene());
    auto op = Scenes::unloadAsync(s);
    ASSERT_TRUE(op);
    h.stepUntil([&] { return op->isDone(); }, 5);
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(goneRef);
    EXPECT_FALSE(Scenes::isLoaded("Level"));
    EXPECT_TRUE(keep->activeInHierarchy());
}

TEST(Scenes, UnloadDestroysNodesWithTheirDestroySteps) {
    Harness h;
    Counter::awakes = Counter::destroys = 0;
    Scene* s = Scenes::create("Level");
    Node::create("A")->addComponent<Counter>();
    Node* b = Node::create("B");
    // B1 sits below a root, so two destroys show that the unload reaches children as well as
    // roots.
    Node::create("B1", b)->addComponent<Counter>();
    EXPECT_EQ(Counter::awakes, 2);
    auto op = Scenes::unloadAsync(s);
    h.stepUntil([&] { return op->isDone(); }, 5);
    EXPECT_EQ(Counter::destroys, 2);
}

TEST(Scenes, ActiveSceneReceivesNewNodesAndFallsBackWhenUnloaded) {
    Harness h;
    Scene* a = Scenes::create("A");
    Scene* b = Scenes::create("B");
    EXPECT_EQ(Scenes::activeScene(), a);
    EXPECT_TRUE(Scenes::setActiveScene(b));
    EXPECT_EQ(Node::create("N")->scene(), b);
    // The active scene is the one unloaded here, so the role has to pass to A, the one scene left.
    auto op = Scenes::unloadAsync(b);
    h.stepUntil([&] { return op->isDone(); }, 5);
    EXPECT_EQ(Scenes::activeScene(), a);
    EXPECT_EQ(Scenes::byName("A"), a);
    EXPECT_EQ(Scenes::loaded().size(), 1u);
}

TEST(Scenes, LoadingAnUnknownSceneLogsAndChangesNothing) {
    Harness h;
    Scenes::create("A");
    Scenes::load("NoSuchScene");
    // An unknown name gives a null operation, so a caller has to test the result before waiting on
    // it.
    EXPECT_EQ(Scenes::loadAsync("NoSuchScene"), nullptr);
    Scenes::load("../etc/passwd");
    h.step(2);
    EXPECT_TRUE(h.log().containsError("Scene 'NoSuchScene' couldn't be loaded"));
    EXPECT_TRUE(h.log().containsError("Scene '../etc/passwd' couldn't be loaded"));
    EXPECT_TRUE(Scenes::isLoaded("A"));
}
