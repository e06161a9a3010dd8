/*
 * Moves a camera node toward a point offset from its target, one FollowStep at a time, which a
 * derived class has to call. A step first works out the wanted x and y, adds shake, damps the
 * move, adds the automatic drift and then settles z. The result passes through LimitDampedPosition
 * before the node is placed, turned and tested for arrival. A pending instantPosition replaces the
 * whole damped step with a direct jump.
 */
#include "framework/camera/follow_camera.h"

#include <cmath>

#include "platform/core/find_objects.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine::Utils {

using platform::Vec3;

namespace {

// The wanted coordinate along one axis: with doNotGoBack and a track running along +axis the
// camera never moves back; a track running along -axis has no rule and aims at the origin.
float wantedAlong(float offsetPoint, float current, float direction, bool doNotGoBack) {
    if (!doNotGoBack || direction == 0) return offsetPoint;
    if (direction > 0) return offsetPoint >= current ? offsetPoint : current;
    return 0;
}

// How far the target's offset point is ahead along one axis, for the speed pull-back.
float leadAlong(float lead, float direction, bool doNotGoBack) {
    if (!doNotGoBack) return lead;
    return direction > 0 && lead > 0 ? lead : 0;
}

}  // namespace

void FollowCamera::SetTarget(platform::Node* _target) {
    target = _target;
    // The flag described the former target, so it stays false until a damped step measures the new
    // one.
    _haveReachTarget = false;
}

Vec3 FollowCamera::OffsetPosition(Vec3 targetPosition) const {
    return targetPosition + Vec3{xAxis, yAxis, zAxis + zAxisExtra};
}

void FollowCamera::InstantPosition() {
    // Left set even after the move below, so the next step places the camera again from where the
    // target is by then. Without a target the request waits, because FollowStep returns before
    // using it up.
    instantPosition = true;
    if (target) node()->setPosition(OffsetPosition(target->position()));
}

void FollowCamera::Shake(bool shake, float time) {
    isShaken = shake;
    timerShake = time;
}

void FollowCamera::Shake(float time) { Shake(true, time); }

void FollowCamera::start() {
    if (followByTag == "none") return;
    // When no node carries the tag, a target assigned earlier is kept.
    if (platform::Node* tagged = platform::findNodeWithTag(followByTag)) SetTarget(tagged);
}

void FollowCamera::onDisable() {
    if (node()->name() == "Lave") platform::Log::info("Desactivate");
}

void FollowCamera::FollowStep(float dt0) {
    if (!target) return;
    platform::Node& self = *node();
    const Vec3 t = target->position();
    if (instantPosition) {
        self.setPosition(OffsetPosition(t));
        instantPosition = false;
        return;
    }
    const Vec3 c = self.position();
    float wx = freezeXAxis ? 0 : wantedAlong(t.x + xAxis, c.x, moveDirection.x, doNotGoBack);
    float wy = freezeYAxis ? 0 : wantedAlong(t.y + yAxis, c.y, moveDirection.y, doNotGoBack);

    const float dt = dt0 * platform::Time::timeScale();
    if (isShaken) {
        // Runs on scaled time, so a time scale of 0 holds the countdown. If isShaken is set while
        // the timer is at 0, the shake lasts a single step of positive length.
        timerShake -= dt;
        if (timerShake < 0) isShaken = false;
        // The offsets apply in the step that ends the shake too, and while play is frozen.
        wx += platform::Random::global().range(-shakeForce, shakeForce);
        wy += platform::Random::global().range(-shakeForce, shakeForce);
    }
    // With a step of 0.02 s and a damping of 3 this is 0.06, so a camera 10 units away closes 0.6
    // of them.
    const float factor = dt * movementDamping;
    float nx = freezeXAxis ? c.x : platform::lerp(c.x, wx, factor);
    float ny = freezeYAxis ? c.y : platform::lerp(c.y, wy, factor);
    if (autoMove) {
        // The drift is added after the damping and doesn't depend on the distance to the target.
        // At the default rates a 0.02 s step adds 0.02 * 1.5 * 3 = 0.09 times moveDirection.
        const float a = dt * autoMoveSpeed * movementDamping;
        nx += moveDirection.x * a;
        ny += moveDirection.y * a;
    }

    float wz = t.z + zAxis + zAxisExtra;
    if (useZOffsetIncreaseBySpeed) {
        const float gx = leadAlong(t.x + xAxis - c.x, moveDirection.x, doNotGoBack);
        const float gy = leadAlong(t.y + yAxis - c.y, moveDirection.y, doNotGoBack);
        // Grows with the square of the lead: 6 and 8 units ahead give 100 / 5 = 20 of pull-back,
        // while 12 and 9 give 45, cut to 30 by the default zAxisDeltaMax.
        wz -= platform::clamp((gx * gx + gy * gy) / 5, 0, std::abs(zAxisDeltaMax));
    }
    const float nz = platform::lerp(c.z, wz, factor);

    self.setPosition(LimitDampedPosition({nx, ny, nz}));
    if (useLookAt) self.lookAt(t);
    // Uses the position after bounding, so a limit that holds the camera 1 unit or more away keeps
    // this false.
    _haveReachTarget = (Vec3{wx, wy, wz} - self.position()).sqrLength() < 1;
}

void FollowCamera::reflect(platform::TypeBuilder<FollowCamera>& type) {
    type.name("VantorGameEngine.Utils.FollowCamera")
        .field("target", &FollowCamera::target)
        .field("yAxis", &FollowCamera::yAxis)
        .field("xAxis", &FollowCamera::xAxis)
        .field("zAxis", &FollowCamera::zAxis)
        .field("zAxisExtra", &FollowCamera::zAxisExtra)
        .field("zAxisDeltaMax", &FollowCamera::zAxisDeltaMax)
        .field("movementDamping", &FollowCamera::movementDamping)
        .field("useLookAt", &FollowCamera::useLookAt)
        .field("instantPosition", &FollowCamera::instantPosition)
        .field("useZOffsetIncreaseBySpeed", &FollowCamera::useZOffsetIncreaseBySpeed)
        .field("shakeForce", &FollowCamera::shakeForce)
        .field("isShaken", &FollowCamera::isShaken)
        .field("doNotGoBack", &FollowCamera::doNotGoBack)
        .field("moveDirection", &FollowCamera::moveDirection)
        .field("autoMove", &FollowCamera::autoMove)
        .field("autoMoveSpeed", &FollowCamera::autoMoveSpeed)
        .field("followByTag", &FollowCamera::followByTag)
        .field("freezeXAxis", &FollowCamera::freezeXAxis)
        .field("freezeYAxis", &FollowCamera::freezeYAxis)
        .operation("InstantPosition", &FollowCamera::InstantPosition)
        .operation("SetZAxisExtra", &FollowCamera::SetZAxisExtra)
        .operation("Shake", static_cast<void (FollowCamera::*)(float)>(&FollowCamera::Shake));
}

}  // namespace VantorGameEngine::Utils
