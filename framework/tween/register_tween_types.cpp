/*
 * Describes the tween classes to the shared type registry, base first, with fields and operations
 * bound by member pointer under fixed names.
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
    // Reset and Launch are virtual, so calling them through these pointers on a TweenAlpha runs
    // its own Reset.
    registry.component<TweenBase>("VantorGameEngine.TweenBase")
        .field("tweenObj", &TweenBase::tweenObj)
        .field("isOn", &TweenBase::isOn)
        .field("loop", &TweenBase::loop)
        .field("useUnscaledTime", &TweenBase::useUnscaledTime)
        .operation("Reset", &TweenBase::Reset)
        .operation("Launch", &TweenBase::Launch);
    // The second template argument names the base class, whose switch, loop and clock fields are
    // listed only in the base's entry above.
    registry.component<TweenAlpha, TweenBase>("VantorGameEngine.TweenAlpha")
        .field("image", &TweenAlpha::image)
        .field("graphic", &TweenAlpha::graphic)
        .field("minAlpha", &TweenAlpha::minAlpha)
        .field("maxAlpha", &TweenAlpha::maxAlpha)
        .field("speed", &TweenAlpha::speed);
    // Adds no fields because the class declares none beyond its base.
    registry.component<TweenPosition, TweenBase>("VantorGameEngine.TweenPosition");
    registry.component<TweenRotate, TweenBase>("VantorGameEngine.TweenRotate")
        .field("minRotZ", &TweenRotate::minRotZ)
        .field("maxRotZ", &TweenRotate::maxRotZ)
        .field("speed", &TweenRotate::speed)
        .field("loopValue", &TweenRotate::loopValue);
}

}  // namespace VantorGameEngine
