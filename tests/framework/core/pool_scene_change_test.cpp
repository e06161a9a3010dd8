/*
 * Drives a level scene that holds an object pool through start-up and then through a reload by way
 * of a loading scene, checking after each that the pool's pre-built copies outlived the scene they
 * were made in. The fixture writes the prefab and the scenes as temporary assets and puts the
 * scene-changing component on a node kept across loads, so its tasks go on while scenes unload.
 * run() starts one task and steps frames until its done flag is set. Both tasks work on the same
 * loaded scenes, so start-up has to come first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "../../platform/data/temp_assets.h"
#include "framework/core/pool_object.h"
#include "framework/core/pool_object_manager.h"
#include "framework/core/register_core_types.h"
#include "platform/core/async_operation.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "platform/testing/harness.h"

namespace {

using VantorGameEngine::PoolObject;
using VantorGameEngine::PoolObjectManager;
namespace wait = platform::wait;

// The scene changes of the game's start-up and of its return to the main menu, in their
// order. The level scene holds a pool, whose pre-built copies are made in whatever scene is
// active while the level loads: the entry scene, then "Loading".
struct SceneChanges : platform::Component {
    // Set once a task has requested its last unload, not once that unload has finished.
    bool done = false;

    platform::Task startUp() {
        co_await wait::nextFrame();
        std::shared_ptr<platform::AsyncOperation> load =
            platform::Scenes::loadAsync("Level_001", platform::LoadSceneMode::Additive);
        while (!load->isDone()) co_await wait::nextFrame();
        // The level is made active only after isDone(), since byName has to find it loaded, and
        // before the entry scene is unloaded.
        platform::Scenes::setActiveScene(platform::Scenes::byName("Level_001"));
        platform::Scenes::unloadAsync("entryScene");
        done = true;
    }

    platform::Task returnToMenu() {
        platform::Scenes::load("Loading", platform::LoadSceneMode::Additive);
        // startUp left Level_001 active and nothing here makes Loading active, so this unloads the
        // level, while Loading keeps a scene loaded until the level is back.
        std::shared_ptr<platform::AsyncOperation> unload =
            platform::Scenes::unloadAsync(platform::Scenes::activeScene());
        while (!unload->isDone()) co_await wait::nextFrame();
        co_await wait::nextFrame();
        platform::Scenes::load("Level_001", platform::LoadSceneMode::Additive);
        co_await wait::nextFrame();
        platform::Scenes::setActiveScene(platform::Scenes::byName("Level_001"));
        platform::Scenes::unloadAsync("Loading");
        done = true;
    }
};

class PoolSceneChangeTest : public ::testing::Test {
protected:
    PoolSceneChangeTest()
        : assets_({{"prefabs/bullet.json", R"({"name": "Bullet"})"},
                   {"scenes/Level_001.json", R"({"nodes": [{"name": "Pool", "components": [
                      {"type": "VantorGameEngine.PoolObjectManager", "fields": {
                        "objectTemplates": [{"prefab": "prefabs/bullet.json"}],
                        "amountToBuffer": [4]}}]}]})"},
                   {"scenes/Loading.json", R"({"nodes": [{"name": "Spinner"}]})"}}),
          h_(assets_.harnessOptions()) {
        VantorGameEngine::registerFrameworkCoreTypes();
        h_.loadSceneText(R"({"nodes": [{"name": "Splash"}]})", "entryScene");
        platform::Node* boot = platform::Node::create("Boot");
        platform::Scenes::dontDestroyOnLoad(boot);
        changes_ = boot->addComponent<SceneChanges>();
    }

    // Frames of a headless harness take no real time; the parse thread needs some.
    void run(platform::Task task) {
        // The flag is still true after an earlier run; left so, stepUntil would stop before the
        // new task had finished.
        changes_->done = false;
        changes_->startTask(std::move(task));
        ASSERT_TRUE(h_.stepUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return changes_->done;
            },
            5000));
        h_.step(3);  // the unloads finish and the copies settle
    }

    static void expectEveryCopyIdleInThePool() {
        const PoolObjectManager* pool = PoolObjectManager::Instance.get();
        ASSERT_NE(pool, nullptr);
        ASSERT_EQ(pool->node()->scene(), platform::Scenes::byName("Level_001"));
        // One template gives one list, and its amountToBuffer of 4 gives that list four copies.
        ASSERT_EQ(pool->pooledObjects.size(), 1u);
        ASSERT_EQ(pool->pooledObjects[0].size(), 4u);
        for (const auto& copy : pool->pooledObjects[0]) {
            ASSERT_TRUE(copy) << "a pre-built copy was destroyed with the scene it was made in";
            EXPECT_TRUE(copy->isPooled);
            EXPECT_EQ(copy->node()->parent(), pool->containerObject.get());
        }
    }

    // Declared before h_ because members are built in this order and h_ takes its options from
    // assets_.
    data_test::TempAssets assets_;
    platform::Harness h_;
    SceneChanges* changes_ = nullptr;
};

TEST_F(PoolSceneChangeTest, EveryPrebuiltCopySurvivesStartUpAndTheReturnToTheMenu) {
    SCOPED_TRACE("start-up");
    run(changes_->startUp());
    EXPECT_FALSE(platform::Scenes::isLoaded("entryScene"));
    expectEveryCopyIdleInThePool();

    SCOPED_TRACE("return to the menu");
    run(changes_->returnToMenu());
    EXPECT_FALSE(platform::Scenes::isLoaded("Loading"));
    expectEveryCopyIdleInThePool();
}

}  // namespace
