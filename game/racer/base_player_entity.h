#pragma once
// Base of the racers: run-speed settings and a physics-driven mover along the track with a
// speed limit that can be raised (speed-up, catch-up boost) and restored. The mover drives a
// racer with a non-kinematic body; the player's racer advances by itself instead.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/rigidbody.h"

namespace VantorGame {

class BasePlayerEntity : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<BasePlayerEntity>& type);

    platform::Ref<platform::Rigidbody> body;
    // Speed limit of the physics mover; also the run speed of the touch-controlled racer.
    float maxPhysicSpeed = 40;
    float movePhysicForce = 10;
    float maxPhysicSpeedSpeedUp = 60;
    // Added to maxPhysicSpeed while the catch-up boost is on.
    float boostWhenLast = 10;

    void start() override;
    void fixedUpdate() override;

    // Disables the racer: no more per-frame or physics steps.
    void StopMovement();
    virtual void SpeedUp(float force);
    virtual void StopSpeedUp();
    virtual void BoostBecauseNotFirst();
    virtual void StopBoostBecauseNotFirst();

    [[nodiscard]] float SqrMaxVelocity() const { return sqrMaxVelocity; }

protected:
    float sqrMaxVelocity = 100;
};

}  // namespace VantorGame
