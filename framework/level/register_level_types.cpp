#include "framework/level/register_level_types.h"

#include "framework/level/game_object_base.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void registerLevelTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.component<GameObjectBase>("VantorGameEngine.GameObjectBase")
        .operation("Bump", &GameObjectBase::Bump)
        .operation("Init", &GameObjectBase::Init)
        .operation("Respawn", &GameObjectBase::Respawn);
}

}  // namespace VantorGameEngine
