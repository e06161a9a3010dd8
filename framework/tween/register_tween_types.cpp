/*
 * Hands the base tween and the alpha, position and rotation tweens to the shared type registry; a
 * new kind of tween needs a line here too.
 */
#include "framework/tween/register_tween_types.h"

#include "framework/tween/tween_alpha.h"
#include "framework/tween/tween_base.h"
#include "framework/tween/tween_position.h"
#include "framework/tween/tween_rotate.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void registerTweenTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.add<TweenBase>();
    registry.add<TweenAlpha>();
    registry.add<TweenPosition>();
    registry.add<TweenRotate>();
}

}  // namespace VantorGameEngine
