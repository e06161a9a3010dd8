/*
 * Registers the tween with its base alone, as it has no fields of its own.
 */
#include "framework/tween/tween_position.h"

#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void TweenPosition::reflect(platform::TypeBuilder<TweenPosition>& type) {
    type.name("VantorGameEngine.TweenPosition").base<TweenBase>();
}

}  // namespace VantorGameEngine
