/*
 * Moves the node by its own velocity, one step per frame, inside a task. MoveTo places the object
 * at startPosition, throws it roughly away from endPosition, then bends its course until it is
 * close enough, inactive or out of time. Launch is the entry that starts from the object's present
 * place.
 */
#include "framework/menu/move_object_ui_to.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace {

constexpr float kLongestStep = 0.05f;
constexpr float kFlightTime = 2;

}  // namespace

platform::Task MoveObjectUITo::MoveTo() {
    platform::Ref<platform::Node> object(node());
    const float screenFactor = static_cast<float>(platform::Screen::height()) / 1000.0f;
    const float speed = moveSpeed * screenFactor;
    _isMoving = true;
    // With equal depths the direction has no z part, so the flight stays in one plane.
    startPosition.z = endPosition.z;
    object->setPosition(startPosition);
    direction = endPosition - startPosition;
    platform::Random& random = platform::Random::global();
    // With a direction of (10, 0) and a spread of 0.5, x falls between -10.5 and -9.5 and y
    // between -0.5 and 0.5, which points away from the target.
    platform::Vec3 velocity{
        random.range(-direction.x - randomizeStart, randomizeStart - direction.x),
        random.range(-direction.y - randomizeStart, randomizeStart - direction.y), 0};
    velocity = velocity.normalized() * startForce * screenFactor;
    direction = direction.normalized();
    float remaining = kFlightTime;
    // The distance is squared: at a screen height of 1000 and a precision of 0.5, the flight ends
    // within about 0.71 units.
    while (object && (endPosition - object->position()).sqrLength() > precisionEnd * screenFactor &&
           object->activeInHierarchy() && remaining > 0) {
        const float step = std::min(platform::Time::unscaledDeltaTime(), kLongestStep);
        object->setPosition(object->position() + velocity * step);
        co_await platform::wait::nextFrame();
        // The component sits on this node, so its members must not be touched once the node is
        // gone.
        if (!object) co_return;
        direction = (endPosition - object->position()).normalized();
        velocity = (velocity + direction * speed).normalized() * speed;
        remaining -= step;
    }
    if (!object) co_return;
    // Lands exactly on the target, whichever condition ended the loop.
    object->setPosition(endPosition);
    // Cleared before the callback, which therefore sees isMoving() as false.
    _isMoving = false;
    if (inactiveWhenEnd) object->setActive(false);
    if (callback) callback();
}

void MoveObjectUITo::Launch() {
    startPosition = node()->position();
    startTask(MoveTo());
}

void MoveObjectUITo::reflect(platform::TypeBuilder<MoveObjectUITo>& type) {
    type.name("MoveObjectUITo")
        .field("startPosition", &MoveObjectUITo::startPosition)
        .field("endPosition", &MoveObjectUITo::endPosition)
        .field("moveSpeed", &MoveObjectUITo::moveSpeed)
        .field("startForce", &MoveObjectUITo::startForce)
        .field("randomizeStart", &MoveObjectUITo::randomizeStart)
        .field("precisionEnd", &MoveObjectUITo::precisionEnd)
        .field("inactiveWhenEnd", &MoveObjectUITo::inactiveWhenEnd)
        .operation("Launch", &MoveObjectUITo::Launch);
}
