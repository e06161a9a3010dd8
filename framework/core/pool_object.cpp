#include "framework/core/pool_object.h"

#include "framework/core/pool_object_manager.h"
#include "platform/core/node.h"
#include "platform/core/time.h"

namespace VantorGameEngine {

void PoolObject::onEnable() { timer = autoPoolAfter; }

void PoolObject::update() {
    if (!autoPool || autoPoolAfter <= 0 || timer <= 0) return;
    timer -= platform::Time::deltaTime() * platform::Time::timeScale();
    if (timer <= 0) node()->setActive(false);
}

void PoolObject::onDisable() {
    if (!autoPool || isPooled) return;
    // Copies outlive their pool when its scene goes first.
    if (PoolObjectManager* pool = PoolObjectManager::Instance.get()) pool->PoolObject(node());
}

}  // namespace VantorGameEngine
