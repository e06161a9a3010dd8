#include "game/track/rotate.h"

#include "platform/core/node.h"

namespace VantorGame {

void Rotate::update() {
    if (!tweenObj || !isOn) return;
    const float t = StepTime();
    platform::Node* spun = tweenObj.get();
    spun->setLocalRotation(spun->localRotation() *
                           platform::Quat::euler(rotationDirection * (t * speed)));
}

}  // namespace VantorGame
