/*
 * Adds the level types to the shared type registry, with base classes ahead of the classes derived
 * from them and the enum ahead of the class that has a field of it.
 */
#include "framework/level/register_level_types.h"

#include "framework/level/action_on_trigger_2d.h"
#include "framework/level/action_on_trigger_base.h"
#include "framework/level/game_object_base.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void registerLevelTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.add<GameObjectBase>();
    registry.add<ActionOnTriggerBase::eTouchFrom>();
    registry.add<ActionOnTriggerBase>();
    registry.add<ActionOnTrigger2D>();
}

}  // namespace VantorGameEngine
