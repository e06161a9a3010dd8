#include "framework/core/pool_object.h"

#include "framework/core/pool_object_manager.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void PoolObject::onEnable() { timer = autoPoolAfter; }

void PoolObject::update() {
    if (!autoPool || autoPoolAfter <= 0 || timer <= 0) return;
    // The frame's delta is game time already: the time scale is in it.
    timer -= platform::Time::deltaTime();
    if (timer <= 0) node()->setActive(false);
}

void PoolObject::onDisable() {
    if (!autoPool || isPooled) return;
    // Copies outlive their pool when its scene goes first.
    if (PoolObjectManager* pool = PoolObjectManager::Instance.get()) pool->PoolObject(node());
}

void PoolObject::reflect(platform::TypeBuilder<PoolObject>& type) {
    type.name("VantorGameEngine.PoolObject")
        .field("poolName", &PoolObject::poolName)
        .field("isPooled", &PoolObject::isPooled)
        .field("autoPool", &PoolObject::autoPool)
        .field("autoPoolAfter", &PoolObject::autoPoolAfter)
        .field("timer", &PoolObject::timer);
}

}  // namespace VantorGameEngine
