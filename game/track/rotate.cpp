/*
 * Adds a small turn to the tween object on each update while it is on.
 */
#include "game/track/rotate.h"

#include "platform/core/node.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void Rotate::update() {
    if (!tweenObj || !isOn) return;
    const float t = StepTime();
    platform::Node* spun = tweenObj.get();
    // Multiplying on the right turns about the object's own axes. At speed 10, a step of 0.5 adds
    // 5 degrees about y by default.
    spun->setLocalRotation(spun->localRotation() *
                           platform::Quat::euler(rotationDirection * (t * speed)));
}

void Rotate::reflect(platform::TypeBuilder<Rotate>& type) {
    type.name("VantorGame.Rotate")
        .base<VantorGameEngine::TweenBase>()
        .field("rotationDirection", &Rotate::rotationDirection)
        .field("speed", &Rotate::speed);
}

}  // namespace VantorGame
