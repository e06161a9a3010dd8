/*
 * Describes three core components to the engine's type registry, each under a string name with
 * pointers to the members exposed as named fields. The strings are independent of the C++
 * identifiers, so renaming a member leaves its registered name as it was until the string is
 * edited too. PoolObject's timer is registered next to its settings.
 */
#include "framework/core/register_core_types.h"

#include "framework/core/core_manager.h"
#include "framework/core/pool_object.h"
#include "framework/core/pool_object_manager.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void registerFrameworkCoreTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.component<CoreManager>("VantorGameEngine.CoreManager")
        .field("targetFPS", &CoreManager::targetFPS)
        .field("vSyncCount", &CoreManager::vSyncCount);
    registry.component<PoolObjectManager>("VantorGameEngine.PoolObjectManager")
        .field("objectTemplates", &PoolObjectManager::objectTemplates)
        .field("amountToBuffer", &PoolObjectManager::amountToBuffer)
        .field("defaultBufferAmount", &PoolObjectManager::defaultBufferAmount);
    registry.component<PoolObject>("VantorGameEngine.PoolObject")
        .field("poolName", &PoolObject::poolName)
        .field("isPooled", &PoolObject::isPooled)
        .field("autoPool", &PoolObject::autoPool)
        .field("autoPoolAfter", &PoolObject::autoPoolAfter)
        .field("timer", &PoolObject::timer);
}

}  // namespace VantorGameEngine
