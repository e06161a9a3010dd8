/*
 * Turns a node about its z axis a little each frame, either one way without end or back and forth,
 * reading the angle back from the node to see when to reverse.
 */
#include "framework/tween/tween_rotate.h"

#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void TweenRotate::update() {
    if (!tweenObj || !isOn || StopWhenLoopsDone()) return;
    const float turn = StepTime() * speed;
    if (loopValue) {
        // A spin counts no cycles, so a loop count does not end it.
        tweenObj->rotate({0, 0, turn});
        return;
    }
    if (rotUp) {
        tweenObj->rotate({0, 0, turn});
        if (tweenObj->eulerAngles().z >= maxRotZ) {
            // With bounds 20 and 60 and a start at 40, the node first turns down to 20, as rotUp
            // starts false; reaching 60 then completes the first cycle.
            rotUp = !rotUp;
            CountCycle();
        }
    } else {
        tweenObj->rotate({0, 0, -turn});
        if (tweenObj->eulerAngles().z <= minRotZ) rotUp = !rotUp;
    }
}

void TweenRotate::reflect(platform::TypeBuilder<TweenRotate>& type) {
    type.name("VantorGameEngine.TweenRotate")
        .base<TweenBase>()
        .field("minRotZ", &TweenRotate::minRotZ)
        .field("maxRotZ", &TweenRotate::maxRotZ)
        .field("speed", &TweenRotate::speed)
        .field("loopValue", &TweenRotate::loopValue);
}

}  // namespace VantorGameEngine
