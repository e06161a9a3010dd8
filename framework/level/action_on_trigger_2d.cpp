/*
 * Registers the 2D trigger action on top of its base's fields and operations, adding none itself.
 */
#include "framework/level/action_on_trigger_2d.h"

#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void ActionOnTrigger2D::reflect(platform::TypeBuilder<ActionOnTrigger2D>& type) {
    type.name("VantorGameEngine.ActionOnTrigger2D").base<ActionOnTriggerBase>();
}

}  // namespace VantorGameEngine
