/*
 * Enters the 3D trigger action in the type registry under its name, together with the framework's
 * trigger base.
 */
#include "game/track/register_action_on_trigger.h"

#include "framework/level/action_on_trigger_base.h"
#include "game/track/action_on_trigger.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void registerActionOnTriggerType() {
    platform::TypeRegistry::instance()
        .component<ActionOnTrigger, VantorGameEngine::ActionOnTriggerBase>(
            "VantorGame.ActionOnTrigger");
}

}  // namespace VantorGame
