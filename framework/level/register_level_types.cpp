#include "framework/level/register_level_types.h"

#include "framework/level/action_on_trigger_2d.h"
#include "framework/level/action_on_trigger_base.h"
#include "framework/level/game_object_base.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void registerLevelTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.component<GameObjectBase>("VantorGameEngine.GameObjectBase")
        .operation("Bump", &GameObjectBase::Bump)
        .operation("Init", &GameObjectBase::Init)
        .operation("Respawn", &GameObjectBase::Respawn);

    using eTouchFrom = ActionOnTriggerBase::eTouchFrom;
    registry.enumeration<eTouchFrom>(
        "VantorGameEngine.ActionOnTriggerBase.eTouchFrom",
        {{"TRIGGER_AND_COLLIDER", 0}, {"TRIGGER_ONLY", 1}, {"COLLIDER_ONLY", 2}});
    registry.component<ActionOnTriggerBase, GameObjectBase>("VantorGameEngine.ActionOnTriggerBase")
        .field("actions", &ActionOnTriggerBase::actions)
        .field("tagToTest", &ActionOnTriggerBase::tagToTest)
        .field("oneShotAction", &ActionOnTriggerBase::oneShotAction)
        .field("actionsOut", &ActionOnTriggerBase::actionsOut)
        .field("actionsStay", &ActionOnTriggerBase::actionsStay)
        .field("touchFrom", &ActionOnTriggerBase::touchFrom)
        .operation("Reset", &ActionOnTriggerBase::Reset)
        .operation("ModifyOneShotAction", &ActionOnTriggerBase::ModifyOneShotAction)
        .operation("ModifyTriggered", &ActionOnTriggerBase::ModifyTriggered);
    registry.component<ActionOnTrigger2D, ActionOnTriggerBase>(
        "VantorGameEngine.ActionOnTrigger2D");
}

}  // namespace VantorGameEngine
