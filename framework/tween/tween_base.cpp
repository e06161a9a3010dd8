/*
 * Holds the switch, loop counter and clock choice that derived tweens consult in their own
 * updates.
 */
#include "framework/tween/tween_base.h"

#include "platform/core/time.h"

namespace VantorGameEngine {

void TweenBase::Launch() {
    isOn = true;
    currentLoop = 0;
}

void TweenBase::update() {
    if (tweenObj && isOn) StopWhenLoopsDone();
}

bool TweenBase::StopWhenLoopsDone() {
    // The counter stays at the limit after stopping, so setting isOn alone stops again at the next
    // check; Launch also clears it.
    if (loop <= 0 || currentLoop != loop) return false;
    isOn = false;
    return true;
}

void TweenBase::CountCycle() {
    if (loop > 0) ++currentLoop;
}

float TweenBase::StepTime() const {
    return useUnscaledTime ? platform::Time::unscaledDeltaTime() : platform::Time::deltaTime();
}

}  // namespace VantorGameEngine
