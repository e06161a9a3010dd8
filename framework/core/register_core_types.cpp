#include "framework/core/register_core_types.h"

#include "framework/core/core_manager.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void registerFrameworkCoreTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.component<CoreManager>("VantorGameEngine.CoreManager")
        .field("targetFPS", &CoreManager::targetFPS)
        .field("vSyncCount", &CoreManager::vSyncCount);
}

}  // namespace VantorGameEngine
