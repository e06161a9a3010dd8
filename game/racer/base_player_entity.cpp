/*
 * Pushes a body along X with a constant force whose sign depends on a squared speed limit. The
 * speed-up and catch-up methods only rewrite that limit, and fixedUpdate reads it at the next
 * physics step. There is one limit, so the last call wins, and either stop method brings back the
 * base speed. start() has to run first, as it derives the limit from maxPhysicSpeed.
 */
#include "game/racer/base_player_entity.h"

#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void BasePlayerEntity::start() {
    if (!body) platform::Log::error("null body");
    sqrMaxVelocity = maxPhysicSpeed * maxPhysicSpeed;
}

void BasePlayerEntity::fixedUpdate() {
    if (!body || body->isKinematic) return;
    // Along the track (+X): forward while below the limit, braking while above it.
    const platform::Vec3 v = body->velocity();
    // The whole velocity counts, not just X: at a limit of 40, a velocity of (39, 0, 10) gives
    // 1621 against 1600 and brakes. A body moving backwards is always pushed forward.
    const bool tooFast = v.x > 0 && v.sqrLength() > sqrMaxVelocity;
    body->addForce({tooFast ? -movePhysicForce : movePhysicForce, 0, 0},
                   platform::ForceMode::Force);
}

void BasePlayerEntity::StopMovement() { setEnabled(false); }

void BasePlayerEntity::SpeedUp(float /*force*/) {
    sqrMaxVelocity = maxPhysicSpeedSpeedUp * maxPhysicSpeedSpeedUp;
}

void BasePlayerEntity::StopSpeedUp() { sqrMaxVelocity = maxPhysicSpeed * maxPhysicSpeed; }

void BasePlayerEntity::BoostBecauseNotFirst() {
    // The speeds are added before squaring: 40 and 10 give a limit of 2500, which is 50 squared.
    const float boosted = maxPhysicSpeed + boostWhenLast;
    sqrMaxVelocity = boosted * boosted;
}

void BasePlayerEntity::StopBoostBecauseNotFirst() {
    sqrMaxVelocity = maxPhysicSpeed * maxPhysicSpeed;
}

void BasePlayerEntity::reflect(platform::TypeBuilder<BasePlayerEntity>& type) {
    type.name("VantorGame.BasePlayerEntity")
        .field("body", &BasePlayerEntity::body)
        .field("maxPhysicSpeed", &BasePlayerEntity::maxPhysicSpeed)
        .field("movePhysicForce", &BasePlayerEntity::movePhysicForce)
        .field("maxPhysicSpeedSpeedUp", &BasePlayerEntity::maxPhysicSpeedSpeedUp)
        .field("boostWhenLast", &BasePlayerEntity::boostWhenLast)
        .operation("StopMovement", &BasePlayerEntity::StopMovement)
        .operation("SpeedUp", &BasePlayerEntity::SpeedUp)
        .operation("StopSpeedUp", &BasePlayerEntity::StopSpeedUp)
        .operation("BoostBecauseNotFirst", &BasePlayerEntity::BoostBecauseNotFirst)
        .operation("StopBoostBecauseNotFirst", &BasePlayerEntity::StopBoostBecauseNotFirst);
}

}  // namespace VantorGame
