/*
 * Turns a node about its z axis, either steadily one way or back and forth between two angles.
 */
#include "framework/tween/tween_rotate.h"

namespace VantorGameEngine {

void TweenRotate::update() {
    if (!tweenObj || !isOn || StopWhenLoopsDone()) return;
    const float turn = StepTime() * speed;
    // Steady turning counts no cycles, so it never advances towards the loop limit.
    if (loopValue) {
        tweenObj->rotate({0, 0, turn});
        return;
    }
    if (rotUp) {
        tweenObj->rotate({0, 0, turn});
        if (tweenObj->eulerAngles().z >= maxRotZ) {
            rotUp = !rotUp;
            CountCycle();
        }
    } else {
        tweenObj->rotate({0, 0, -turn});
        if (tweenObj->eulerAngles().z <= minRotZ) rotUp = !rotUp;
    }
}

}  // namespace VantorGameEngine
