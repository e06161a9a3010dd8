/*
 * Hands the save record and its manager to the process-wide type registry, so that reflective code
 * can find both types.
 */
#include "framework/persistence/register_persistence_types.h"

#include "framework/persistence/persistent_datas_manager.h"
#include "framework/persistence/save_data.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void registerPersistenceTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.add<SSaveData>();
    registry.add<PersistentDatasManager>();
}

}  // namespace VantorGameEngine
