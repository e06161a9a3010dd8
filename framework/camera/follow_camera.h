#pragma once
// What every follow camera shares: offsets from a target, damped moves toward it, a pull-back
// along -z as the target gets ahead, shakes, a drift along the track and a look at the
// target. A derived camera decides when a step runs and may bound the damped position.

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace VantorGameEngine::Utils {

class FollowCamera : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<FollowCamera>& type);

    // Nothing happens while it is absent.
    platform::Ref<platform::Node> target;
    float yAxis = 5;
    float xAxis = 5;
    float zAxis = -90;
    float zAxisExtra = 0;
    // Its absolute value bounds the speed pull-back.
    float zAxisDeltaMax = -30;
    // Each step covers the fraction (step length x rate, at most 1) of the remaining distance.
    float movementDamping = 3;
    bool useLookAt = true;
    // Jump to the offset position at the next step.
    bool instantPosition = false;
    bool useZOffsetIncreaseBySpeed = true;
    float shakeForce = 2;
    bool isShaken = false;
    // Time left in the shake; the racer sets it directly.
    float timerShake = 0;
    // Never move back against moveDirection.
    bool doNotGoBack = false;
    platform::Vec3 moveDirection;
    bool autoMove = false;
    float autoMoveSpeed = 1.5f;
    // Tag of a node to follow from the first start; "none" for none.
    std::string followByTag = "none";
    bool freezeXAxis = false;
    bool freezeYAxis = false;

    // Within 1 unit of the wanted point after the last damped step.
    [[nodiscard]] bool haveReachTarget() const { return _haveReachTarget; }
    void SetTarget(platform::Node* _target);
    void SetZAxisExtra(float _zAxis) { zAxisExtra = _zAxis; }
    void InstantPosition();
    void Shake(bool shake, float time);
    void Shake(float time);

    void start() override;
    void onDisable() override;

protected:
    // One step toward the target; dt0 is the step's length before the time scale applies.
    void FollowStep(float dt0);
    // Bounds the damped position; the instant placement is never bounded.
    [[nodiscard]] virtual platform::Vec3 LimitDampedPosition(platform::Vec3 position) const {
        return position;
    }

private:
    [[nodiscard]] platform::Vec3 OffsetPosition(platform::Vec3 targetPosition) const;

    bool _haveReachTarget = false;
};

}  // namespace VantorGameEngine::Utils
