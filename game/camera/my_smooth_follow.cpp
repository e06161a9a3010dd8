#include "game/camera/my_smooth_follow.h"

#include "platform/core/find_objects.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace VantorGame {

using platform::Vec3;

void MySmoothFollow::SetTarget(platform::Node* _target) {
    target = _target;
    _haveReachTarget = false;
}

Vec3 MySmoothFollow::OffsetPosition(Vec3 targetPosition) const {
    return targetPosition + Vec3{xAxis, yAxis, zAxis + zAxisExtra};
}

void MySmoothFollow::InstantPosition() {
    instantPosition = true;
    if (target) node()->setPosition(OffsetPosition(target->position()));
}

void MySmoothFollow::Shake(bool shake, float time) {
    isShaken = shake;
    timerShake = time;
}

void MySmoothFollow::Shake(float time) { Shake(true, time); }

void MySmoothFollow::start() {
    if (followByTag == "none") return;
    if (platform::Node* tagged = platform::findNodeWithTag(followByTag)) SetTarget(tagged);
}

namespace {

// The wanted coordinate along one axis: with doNotGoBack and a track running along +axis the
// camera never moves back; a negative track direction has no rule and aims at the origin.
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

void MySmoothFollow::lateUpdate() {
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

    // The frame's step is already scaled; scaling again keeps a frozen camera still.
    const float dt = platform::Time::deltaTime() * platform::Time::timeScale();
    if (isShaken) {
        timerShake -= dt;
        if (timerShake < 0) isShaken = false;
        wx += platform::Random::global().range(-shakeForce, shakeForce);
        wy += platform::Random::global().range(-shakeForce, shakeForce);
    }
    const float factor = dt * movementDamping;
    float nx = freezeXAxis ? c.x : platform::lerp(c.x, wx, factor);
    float ny = freezeYAxis ? c.y : platform::lerp(c.y, wy, factor);
    if (autoMove) {
        const float a = dt * autoMoveSpeed * movementDamping;
        nx += moveDirection.x * a;
        ny += moveDirection.y * a;
    }

    float wz = t.z + zAxis + zAxisExtra;
    if (useZOffsetIncreaseBySpeed) {
        const float gx = leadAlong(t.x + xAxis - c.x, moveDirection.x, doNotGoBack);
        const float gy = leadAlong(t.y + yAxis - c.y, moveDirection.y, doNotGoBack);
        wz -= platform::clamp((gx * gx + gy * gy) / 5, 0, std::abs(zAxisDeltaMax));
    }
    float nz = platform::lerp(c.z, wz, factor);
    nz = platform::clamp(nz, clampMinZ, clampMaxZ);
    ny = platform::clamp(ny, clampMinY, clampMaxY);

    self.setPosition({nx, ny, nz});
    if (useLookAt) self.lookAt(t);
    _haveReachTarget = (Vec3{wx, wy, wz} - self.position()).sqrLength() < 1;
}

void MySmoothFollow::onDisable() {
    if (node()->name() == "Lave") platform::Log::info("Desactivate");
}

}  // namespace VantorGame
