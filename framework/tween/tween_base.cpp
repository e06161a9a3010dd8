/*
 * Keeps the switch and the cycle count that the derived tweens share. A derived update asks
 * StopWhenLoopsDone before it moves anything and calls CountCycle after a full cycle, so the tween
 * goes off on the update after its last one.
 */
#include "framework/tween/tween_base.h"

#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void TweenBase::Launch() {
    isOn = true;
    // A tween that has run out still has its count equal to loop; without this, the next update
    // would switch it off again.
    currentLoop = 0;
}

void TweenBase::update() {
    if (tweenObj && isOn) StopWhenLoopsDone();
}

bool TweenBase::StopWhenLoopsDone() {
    if (loop <= 0 || currentLoop != loop) return false;
    isOn = false;
    return true;
}

void TweenBase::CountCycle() {
    // Endless tweens are not counted, so their count cannot overflow.
    if (loop > 0) ++currentLoop;
}

float TweenBase::StepTime() const {
    return useUnscaledTime ? platform::Time::unscaledDeltaTime() : platform::Time::deltaTime();
}

void TweenBase::reflect(platform::TypeBuilder<TweenBase>& type) {
    type.name("VantorGameEngine.TweenBase")
        .field("tweenObj", &TweenBase::tweenObj)
        .field("isOn", &TweenBase::isOn)
        .field("loop", &TweenBase::loop)
        .field("useUnscaledTime", &TweenBase::useUnscaledTime)
        .operation("Reset", &TweenBase::Reset)
        .operation("Launch", &TweenBase::Launch);
}

}  // namespace VantorGameEngine
