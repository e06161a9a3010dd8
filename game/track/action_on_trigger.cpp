/*
 * Gives the trigger action its type name and ties it to the framework's base.
 */
#include "game/track/action_on_trigger.h"

#include "platform/core/type_registry.h"

namespace VantorGame {

void ActionOnTrigger::reflect(platform::TypeBuilder<ActionOnTrigger>& type) {
    type.name("VantorGame.ActionOnTrigger").base<VantorGameEngine::ActionOnTriggerBase>();
}

}  // namespace VantorGame
