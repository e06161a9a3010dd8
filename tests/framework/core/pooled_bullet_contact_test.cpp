/*
 * Plays out a bullet that is deactivated by the very target it hits, and checks that it still
 * returns to its pool and can be handed out again. Both nodes have a collision handler for the
 * same contact. The target's runs first and switches the bullet off; the bullet's then finds
 * itself inactive and goes back to the pool directly. This order depends on the target being
 * created before the pool makes its bullet.
 */
#include <gtest/gtest.h>

#include "framework/core/pool_object.h"
#include "framework/core/pool_object_manager.h"
#include "framework/core/register_core_types.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/contact_listener.h"
#include "platform/physics/physics.h"
#include "platform/testing/harness.h"

namespace {

using VantorGameEngine::PoolObject;
using VantorGameEngine::PoolObjectManager;

// A bullet's first impact switches its return to the pool on; a target that has already
// deactivated it missed that, so the bullet hands itself back.
struct FirstImpact : platform::Component, platform::ContactListener {
    int impacts = 0;
    void onCollisionEnter(const platform::Collision&) override {
        ++impacts;
        getComponent<PoolObject>()->autoPool = true;
        if (!node()->activeInHierarchy()) PoolObjectManager::Instance->PoolObject(node());
    }
};

// Breaks under the first bullet: deactivates it and lets the next ones through.
struct BreakableTarget : platform::Component, platform::ContactListener {
    bool broken = false;
    void onCollisionEnter(const platform::Collision& c) override {
        if (!c.node->compareTag("Bullet")) return;
        broken = true;
        getComponent<platform::BoxCollider>()->setEnabled(false);
        c.node->setActive(false);
    }
};

TEST(PooledBulletContactTest, ABulletThatBreaksATargetIsBackInThePoolAfterItsDelay) {
    platform::Harness h({.frameTime = 0.02});  // one physics step a frame
    VantorGameEngine::registerFrameworkCoreTypes();
    platform::Scenes::create("Level");
    h.step();

    // Registered before any bullet, so its handler runs first.
    platform::Node* target = platform::Node::create("Target");
    target->setPosition({2, 0, 0});
    target->addComponent<platform::BoxCollider>()->size = {0.5f, 2, 2};
    auto* breakable = target->addComponent<BreakableTarget>();

    // The template stays outside the scene, and the test itself destroys it at the end.
    platform::Node* bullet = platform::Node::createDetached("Bullet");
    bullet->setTag("Bullet");
    bullet->addComponent<platform::SphereCollider>()->radius = 0.15f;
    bullet->addComponent<platform::Rigidbody>()->useGravity = false;
    bullet->addComponent<PoolObject>()->autoPoolAfter = 1;
    bullet->addComponent<FirstImpact>();
    platform::Node* poolNode = platform::Node::create("Pool");
    // Inactive while it is filled, so the manager does not start before its templates and amounts
    // are set.
    poolNode->setActive(false);
    auto* pool = poolNode->addComponent<PoolObjectManager>();
    pool->objectTemplates.emplace_back(bullet);
    pool->amountToBuffer = {1};
    poolNode->setActive(true);
    h.step(2);

    platform::Node* shot = pool->GetObjectForType("Bullet", true);
    ASSERT_NE(shot, nullptr);
    shot->setPosition({0, 0, 0});
    shot->getComponent<platform::Rigidbody>()->setVelocity({30, 0, 0});
    // At 30 units a second the bullet covers 0.6 a frame. It touches the target when its centre is
    // at 2 - 0.25 - 0.15 = 1.6, in the third frame, so ten frames leave room for the return.
    h.step(10);

    EXPECT_TRUE(breakable->broken);
    EXPECT_EQ(shot->getComponent<FirstImpact>()->impacts, 1);
    EXPECT_FALSE(shot->activeSelf());
    EXPECT_TRUE(shot->getComponent<PoolObject>()->isPooled);
    EXPECT_EQ(shot->parent(), pool->containerObject.get());
    // Only one bullet is buffered, so getting the same node again shows that it is back in stock.
    EXPECT_EQ(pool->GetObjectForType("Bullet", true), shot) << "handed out again";
    platform::Object::destroyImmediate(bullet);
}

}  // namespace
