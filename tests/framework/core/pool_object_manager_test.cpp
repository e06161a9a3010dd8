/*
 * Checks a pool that builds copies of template nodes ahead of time, hands them out by template
 * name and takes them back. A copy that is built or returned is inactive at once but becomes idle,
 * and so available, only one frame later; many steps here exist to let that frame pass. Auto-pool
 * copies return by themselves, when their game-time countdown ends or when they are deactivated.
 * The fixture keeps its templates outside the scene, and inFrame runs a test's code within a
 * frame. The pool is reached through the pointer from makePool or the static Instance.
 */
#include "framework/core/pool_object_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/pool_object.h"
#include "framework/core/register_core_types.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/testing/harness.h"

namespace {

using VantorGameEngine::PoolObject;
using VantorGameEngine::PoolObjectManager;

// Runs test code inside a frame's per-frame pass, where game code runs, so that "one frame
// later" means what it means in play.
struct FrameDriver : platform::Component {
    std::function<void()> action;
    void update() override {
        // The exchange empties action before the call, so each function runs in one frame only,
        // and it could set a new action without losing it.
        if (action) std::exchange(action, nullptr)();
    }
};

class PoolTest : public ::testing::Test {
protected:
    PoolTest() : h({.frameTime = 0.25}) {
        VantorGameEngine::registerFrameworkCoreTypes();
        // The scene comes first, since new nodes such as the driver are placed in the active one.
        platform::Scenes::create("Level");
        driver = platform::Node::create("Driver")->addComponent<FrameDriver>();
        h.step();  // the first frame has no duration
    }

    ~PoolTest() override {
        // Detached templates belong to no scene, so the fixture destroys them itself. This body
        // runs before the harness member is torn down.
        for (platform::Node* t : ownedTemplates) platform::Object::destroyImmediate(t);
    }
    PoolTest(const PoolTest&) = delete;
    PoolTest& operator=(const PoolTest&) = delete;

    // By the time this returns, the whole frame that ran the action is over.
    void inFrame(std::function<void()> action) {
        driver->action = std::move(action);
        h.step();
    }

    // A template held outside any scene, as prefabs are.
    platform::Node* makeTemplate(const std::string& name, float autoPoolAfter = 0) {
        // Every template is recorded here, both for the destructor and so that tests can look up
        // names in creation order.
        platform::Node* t = ownedTemplates.emplace_back(platform::Node::createDetached(name));
        // With no time given the template has no PoolObject of its own, and its copies get the
        // marker from the pool.
        if (autoPoolAfter > 0) {
            auto* pooled = t->addComponent<PoolObject>();
            pooled->autoPool = true;
            pooled->autoPoolAfter = autoPoolAfter;
        }
        return t;
    }

    PoolObjectManager* makePool(std::vector<platform::Node*> templates,
                                std::vector<int> amountToBuffer = {}) {
        return platform::Node::create("Pool")->addComponent<PoolObjectManager>(
            [&](PoolObjectManager& pool) {
                // The lists are filled during addComponent, so the manager has them before its
                // first frame.
                for (platform::Node* t : templates) pool.objectTemplates.emplace_back(t);
                pool.amountToBuffer = std::move(amountToBuffer);
            });
    }

    // Every copy the pool makes carries its marker.
    static const PoolObject& marker(const platform::Node* copy) {
        const PoolObject* pooled = copy != nullptr ? copy->getComponent<PoolObject>() : nullptr;
        // Throws because a helper that returns a reference has nothing to return here; the test
        // then fails instead of reading through null.
        if (pooled == nullptr) throw std::logic_error("not a pooled copy");
        return *pooled;
    }
    static const platform::Node& nodeOf(const platform::Ref<PoolObject>& copy) {
        const PoolObject* pooled = copy.get();
        if (pooled == nullptr || pooled->node() == nullptr) throw std::logic_error("copy gone");
        return *pooled->node();
    }

    static bool isIdle(const PoolObjectManager& pool, const platform::Node& copy) {
        // All three conditions are needed: a copy returned in this frame is already inactive, but
        // isPooled is not yet set and it cannot be handed out.
        return marker(&copy).isPooled && !copy.activeSelf() &&
               copy.parent() == pool.containerObject.get();
    }

    platform::Harness h;
    FrameDriver* driver = nullptr;
    std::vector<platform::Node*> ownedTemplates;
};

TEST_F(PoolTest, PrebuildsPerTemplateAndCopiesBecomeIdleOneFrameLater) {
    PoolObjectManager* pool = nullptr;
    inFrame([&] {
        // A braced list is evaluated from left to right, so ownedTemplates[i] below is the pool's
        // template i. Only Bullet gets an amount of its own.
        pool = makePool({makeTemplate("Bullet"), makeTemplate("Chunk"), makeTemplate("Coin")}, {2});
    });
    EXPECT_EQ(PoolObjectManager::Instance, pool);
    const platform::Node* container = pool->containerObject.get();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->name(), "ObjectPool");
    EXPECT_EQ(container->parent(), pool->node());

    // Bullet has its given 2; the other two lie past the end of amountToBuffer and fall back to
    // the default of 3.
    const std::vector<std::size_t> expected = {2, 3, 3};
    ASSERT_EQ(pool->pooledObjects.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(pool->pooledObjects[i].size(), expected[i]) << "template " << i;
        const std::string& templateName = ownedTemplates[i]->name();
        for (const auto& copy : pool->pooledObjects[i]) {
            const platform::Node& node = nodeOf(copy);
            EXPECT_EQ(node.name(), templateName);
            EXPECT_EQ(marker(&node).poolName, templateName);
            EXPECT_FALSE(node.activeSelf());
            EXPECT_FALSE(marker(&node).isPooled);
        }
    }
    // With true the pool may only give out idle copies, so it returns null though all eight exist.
    // One more frame makes them idle.
    EXPECT_EQ(pool->GetObjectForType("Bullet", true), nullptr);  // nothing idle yet
    h.step();
    for (const auto& list : pool->pooledObjects) {
        for (const auto& copy : list) EXPECT_TRUE(isIdle(*pool, nodeOf(copy)));
    }
}

TEST_F(PoolTest, HandsOutIdleCopiesFirstThenMakesNewOnesUnlessOnlyPooled) {
    PoolObjectManager* pool = makePool({makeTemplate("Bullet")}, {1});
    // The first step lets the pool build its copy and the second makes that copy idle.
    h.step(2);
    const platform::Node* idle = &nodeOf(pool->pooledObjects[0][0]);

    platform::Node* first = pool->GetObjectForType("Bullet", false);
    EXPECT_EQ(first, idle);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(marker(first).isPooled);
    // An idle copy stays under the container when handed out. One made on demand, like second
    // below, has no parent and sits in the active scene.
    EXPECT_EQ(first->parent(), pool->containerObject.get());

    EXPECT_EQ(pool->GetObjectForType("Bullet", true), nullptr);
    platform::Node* second = pool->GetObjectForType("Bullet", false);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(second->name(), "Bullet");
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_EQ(second->scene(), platform::Scenes::activeScene());
    // The copy made on demand joins the template's list as well, so the pool grows with demand.
    EXPECT_EQ(pool->pooledObjects[0].size(), 2u);

    EXPECT_EQ(pool->GetObjectForType("Missing", false), nullptr);
}

TEST_F(PoolTest, ReturnedCopyIsReusedOnlyFromTheNextFrame) {
    PoolObjectManager* pool = makePool({makeTemplate("Bullet")}, {1});
    h.step(2);
    platform::Node* copy = pool->GetObjectForType("Bullet", false);
    copy->setLocalPosition({1, 2, 3});
    platform::Node* sameFrame = nullptr;
    inFrame([&] {
        pool->PoolObject(copy);
        EXPECT_FALSE(copy->activeSelf());
        // The copy was returned a moment ago and is not idle yet, so the pool has to make a new
        // one.
        sameFrame = pool->GetObjectForType("Bullet", false);
    });
    EXPECT_NE(sameFrame, copy);

    h.step();
    inFrame([&] {
        pool->PoolObject(sameFrame);
        // Now copy is idle and sameFrame has only just come back, so the older one must be chosen.
        EXPECT_EQ(pool->GetObjectForType("Bullet", false), copy);
    });
    EXPECT_EQ(copy->localPosition(), (platform::Vec3{1, 2, 3}));  // local placement kept
    h.step();
    EXPECT_EQ(pool->GetObjectForType("Bullet", false), sameFrame);
    // It was made without a parent; its return moved it under the container, where it remains.
    EXPECT_EQ(sameFrame->parent(), pool->containerObject.get());
}

TEST_F(PoolTest, AutoPoolCopyReturnsAfterItsGameTimeAndWaitsWhileFrozen) {
    PoolObjectManager* pool = makePool({makeTemplate("CoinParticles", 1.5f)}, {1});
    h.step(2);
    platform::Node* copy = pool->GetObjectForType("CoinParticles", false);
    auto* pooled = copy->getComponent<PoolObject>();
    EXPECT_FLOAT_EQ(pooled->timer, 1.5f);

    // At 0.25 s a frame, two frames take the timer from 1.5 to 1.0. The twenty frozen frames take
    // nothing.
    h.step(2);  // 0.5 s
    platform::Time::setTimeScale(0);
    h.step(20);
    EXPECT_FLOAT_EQ(pooled->timer, 1.0f);
    EXPECT_TRUE(copy->activeSelf());
    platform::Time::setTimeScale(1);

    // Three more frames leave 0.25, so the copy is still active; the fourth brings the timer to
    // zero, and that is enough to return it.
    h.step(3);
    EXPECT_TRUE(copy->activeSelf());
    h.step();  // 1.5 s of game time
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_FALSE(pooled->isPooled);
    h.step();
    EXPECT_TRUE(isIdle(*pool, *copy));
    EXPECT_EQ(pool->GetObjectForType("CoinParticles", false), copy);
    // Handing the copy out again resets its countdown to the full time.
    EXPECT_FLOAT_EQ(pooled->timer, 1.5f);
}

TEST_F(PoolTest, AutoPoolCountdownRunsOnGameTimeAtAnyTimeScale) {
    PoolObjectManager* pool = makePool({makeTemplate("CoinParticles", 1.5f)}, {1});
    h.step(2);
    platform::Time::setTimeScale(0.5f);
    platform::Node* copy = pool->GetObjectForType("CoinParticles", false);
    // At half speed a frame takes 0.125 s off the timer: eleven frames leave 1.5 - 1.375 = 0.125,
    // and the twelfth ends it.
    h.step(11);  // 2.75 s of real time, 1.375 s of game time
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_FLOAT_EQ(copy->getComponent<PoolObject>()->timer, 0.125f);
    h.step();
    EXPECT_FALSE(copy->activeSelf());
    platform::Time::setTimeScale(1);
}

TEST_F(PoolTest, DeactivatingAnAutoPoolCopyReturnsIt) {
    // Ten seconds is far longer than this test runs, so only the deactivation can have returned
    // the copy.
    PoolObjectManager* pool = makePool({makeTemplate("Bullet", 10)}, {1});
    h.step(2);
    platform::Node* copy = pool->GetObjectForType("Bullet", false);
    inFrame([&] { copy->setActive(false); });
    h.step();
    EXPECT_TRUE(isIdle(*pool, *copy));
}

TEST_F(PoolTest, AddObjectToPoolRegistersANameOnce) {
    PoolObjectManager* pool = makePool({});
    // Set before any template is added, because the copies are built from this amount when
    // AddObjectToPool runs.
    pool->defaultBufferAmount = 2;
    platform::Node* chunk = makeTemplate("Chunk_01");
    inFrame([&] {
        pool->AddObjectToPool(chunk);
        // Another node with the same name is ignored: the first template stays and there are two
        // copies, not four.
        pool->AddObjectToPool(makeTemplate("Chunk_01"));
    });
    ASSERT_EQ(pool->objectTemplates.size(), 1u);
    EXPECT_EQ(pool->objectTemplates[0], chunk);
    EXPECT_EQ(pool->pooledObjects[0].size(), 2u);
    h.step();
    EXPECT_NE(pool->GetObjectForType("Chunk_01", true), nullptr);
}

TEST_F(PoolTest, CopiesThatCannotBeReturnedAreLeftAlone) {
    // An amount of 0 prebuilds nothing, so the copy requested below is made on demand.
    PoolObjectManager* pool = makePool({makeTemplate("Bullet")}, {0});
    h.step();

    // A copy whose template is not registered stays as it is.
    platform::Node* stranger = platform::Node::create("Stranger");
    stranger->addComponent<PoolObject>()->poolName = "Unknown";
    pool->PoolObject(stranger);
    EXPECT_TRUE(stranger->activeSelf());

    // Returned while the manager is disabled: inactive, and never handed out again.
    platform::Node* copy = pool->GetObjectForType("Bullet", false);
    pool->setEnabled(false);
    pool->PoolObject(copy);
    EXPECT_FALSE(copy->activeSelf());
    pool->setEnabled(true);
    h.step(2);
    // Enabling the manager again does not catch up on the missed return: two frames later the copy
    // is still not idle, and a new request gets another one.
    EXPECT_FALSE(marker(copy).isPooled);
    EXPECT_NE(pool->GetObjectForType("Bullet", false), copy);
}

TEST_F(PoolTest, AutoPoolCopyOutlivingItsPoolIsDeactivatedSafely) {
    PoolObjectManager* pool = makePool({makeTemplate("Bullet", 10)}, {1});
    h.step(2);
    platform::Ref<platform::Node> copy = pool->GetObjectForType("Bullet", false);
    // A copy that was handed out still sits under the pool's container and would be destroyed with
    // it, so it is moved out first.
    copy->setParent(nullptr);
    platform::Object::destroy(pool->node());
    h.step();
    EXPECT_FALSE(PoolObjectManager::Instance);
    // Deactivation would normally send the copy back to its pool. With Instance empty there is
    // nowhere to go, so it just stays inactive and unpooled.
    copy->setActive(false);
    h.step();
    EXPECT_FALSE(marker(copy.get()).isPooled);
}

}  // namespace
