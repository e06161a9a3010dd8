/*
 * Adds the core component types to the shared type registry in one call; a new core component
 * needs its own line here.
 */
#include "framework/core/register_core_types.h"

#include "framework/core/core_manager.h"
#include "framework/core/pool_object.h"
#include "framework/core/pool_object_manager.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void registerFrameworkCoreTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.add<CoreManager>();
    registry.add<PoolObjectManager>();
    registry.add<PoolObject>();
}

}  // namespace VantorGameEngine
