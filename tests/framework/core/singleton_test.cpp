/*
 * Checks how singleton managers are created, found again, kept across scene unloads and cleared of
 * duplicates, and that CoreManager writes its settings to the application when it is created.
 * Small managers defined here stand for the cases: one that logs each creation step, one that
 * looks up another manager during its own creation, and one without a registered name. The fixture
 * registers the types before each test, and the tests then compare the returned pointers, the
 * scene of the node and the number of log lines.
 */
#include "framework/core/singleton.h"

#include <gtest/gtest.h>

#include "framework/core/core_manager.h"
#include "framework/core/register_core_types.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"
#include "platform/testing/harness.h"

namespace {

// A manager with a registered name and a creation step of its own, as the framework's have.
class CountingManager : public VantorGameEngine::Utility::Singleton<CountingManager> {
public:
    void awake() override {
        // The base step also returns normally for a duplicate, so the message below counts
        // components created, not instances registered.
        Singleton::awake();
        platform::Log::info("Awake Counting Manager");
    }
};

// Looks up another missing manager while it is being created under the lock.
class NestingManager : public VantorGameEngine::Utility::Singleton<NestingManager> {
public:
    void awake() override {
        Singleton::awake();
        // This lookup runs inside NestingManager's own creation, so a lock shared by both types
        // must let the thread that holds it enter again.
        dependency = CountingManager::Instance();
    }
    // Static and not reset between tests, so it is meaningful only after
    // NestingManager::Instance() has run in the same test.
    static inline CountingManager* dependency = nullptr;
};

// Looked up directly, as the plainer managers are, and never registered.
struct UnregisteredManager : platform::Component {};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        VantorGameEngine::registerFrameworkCoreTypes();
        platform::TypeRegistry::instance().component<CountingManager>(
            "VantorGameEngine.Tests.CountingManager");
    }

    // Looks at root nodes only, the persistent scene's included; a manager placed under a parent
    // would not be counted.
    static int nodesNamed(const std::string& name) {
        int count = 0;
        for (platform::Scene* scene : platform::Scenes::loadedWithPersistent()) {
            for (platform::Node* root : scene->rootNodes()) count += root->name() == name ? 1 : 0;
        }
        return count;
    }

    platform::Harness h;
};

TEST_F(SingletonTest, InstanceCreatesOnePersistentNodeNamedAfterTheType) {
    CountingManager* first = CountingManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->node()->name(), "VantorGameEngine.Tests.CountingManager");
    EXPECT_EQ(first->node()->scene(), platform::Scenes::persistentScene());
    h.step();
    EXPECT_EQ(CountingManager::Instance(), first);
    EXPECT_EQ(nodesNamed("VantorGameEngine.Tests.CountingManager"), 1);
    EXPECT_EQ(h.log().count("Awake Counting Manager"), 1);
}

TEST_F(SingletonTest, UnregisteredTypeTakesTheCallersName) {
    platform::Ref<UnregisteredManager> manager;
    // With false as the second argument the node is expected outside the persistent scene. The
    // call also fills the reference passed in, which the last check compares with the result.
    auto* created = VantorGameEngine::Utility::ManagerUtility::GetManager(
        manager, false, "VantorGameEngine.Tests.Unregistered");
    EXPECT_EQ(created->node()->name(), "VantorGameEngine.Tests.Unregistered");
    EXPECT_NE(created->node()->scene(), platform::Scenes::persistentScene());
    EXPECT_EQ(manager.get(), created);
}

TEST_F(SingletonTest, DuplicateInALaterSceneRemovesItsOwnNodeAfterItsCreationStep) {
    platform::Scene* entry = platform::Scenes::create("Entry");
    platform::Scenes::setActiveScene(entry);
    auto* registered = platform::Node::create("Managers")->addComponent<CountingManager>();

    platform::Scene* again = platform::Scenes::create("Again");
    platform::Scenes::setActiveScene(again);
    auto* copyNode = platform::Node::create("Managers");
    // The reference turns false when the node is destroyed, which the raw pointer cannot show.
    platform::Ref<platform::Node> copy = copyNode;
    copyNode->addComponent<CountingManager>();

    EXPECT_EQ(h.log().count("Awake Counting Manager"), 2);
    EXPECT_TRUE(copy);  // removed at the end of the frame, not at once
    h.step();
    EXPECT_FALSE(copy);
    EXPECT_EQ(CountingManager::Instance(), registered);
}

TEST_F(SingletonTest, ManagerPlacedInASceneRegistersItselfAndSurvivesTheUnload) {
    platform::Scene* entry = platform::Scenes::create("Entry");
    platform::Scenes::setActiveScene(entry);
    auto* placed = platform::Node::create("Managers")->addComponent<CountingManager>();
    platform::Scenes::create("Level");
    // Another scene is active before Entry is unloaded, so the manager's survival is tested apart
    // from the active scene.
    platform::Scenes::setActiveScene(platform::Scenes::byName("Level"));
    platform::Scenes::unloadAsync(entry);
    h.step(3);
    EXPECT_FALSE(platform::Scenes::isLoaded("Entry"));
    EXPECT_EQ(CountingManager::Instance(), placed);
    EXPECT_EQ(h.log().count("Awake Counting Manager"), 1);
}

TEST_F(SingletonTest, ManagerCreatedUnderTheLockMayCreateAnother) {
    NestingManager::Instance();
    ASSERT_NE(NestingManager::dependency, nullptr);
    EXPECT_EQ(NestingManager::dependency, CountingManager::Instance());
}

TEST_F(SingletonTest, CoreManagerAppliesItsSettingsAtCreation) {
    platform::Application& app = h.app();
    // These starting values differ from the expected ones, so the checks pass only if CoreManager
    // writes them: the sync count goes from 2 to 0.
    app.setSleepTimeout(platform::sleep_timeout::kNeverSleep);
    app.setVSyncCount(2);
    VantorGameEngine::CoreManager::Instance();
    EXPECT_TRUE(h.log().containsInfo("Awake Game Manager"));
    EXPECT_EQ(app.targetFrameRate(), 60);
    EXPECT_EQ(app.vSyncCount(), 0);
    EXPECT_EQ(app.sleepTimeout(), platform::sleep_timeout::kSystemSetting);
}

TEST_F(SingletonTest, CoreManagerAppliesSceneValues) {
    platform::Scenes::create("Entry");
    // The values are set in the callback because CoreManager applies them during creation;
    // assigning them to the returned component would be too late.
    platform::Node::create("Core")->addComponent<VantorGameEngine::CoreManager>(
        [](VantorGameEngine::CoreManager& core) {
            core.targetFPS = 30;
            core.vSyncCount = 1;
        });
    EXPECT_EQ(h.app().targetFrameRate(), 30);
    EXPECT_EQ(h.app().vSyncCount(), 1);
}

}  // namespace
