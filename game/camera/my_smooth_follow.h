#pragma once
// The race camera: trails the racer with damped motion after every frame's updates, pulls
// back as the racer pulls ahead, shakes on impact, and keeps its height and lateral position
// inside clamps.

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace VantorGame {

class MySmoothFollow : public platform::Component {
public:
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
    float clampMaxY = 2;
    float clampMinY = -2;
    float clampMaxZ = 2;
    float clampMinZ = -2;

    [[nodiscard]] bool haveReachTarget() const { return _haveReachTarget; }
    void SetTarget(platform::Node* _target);
    void SetZAxisExtra(float _zAxis) { zAxisExtra = _zAxis; }
    void InstantPosition();
    void Shake(bool shake, float time);
    void Shake(float time);

    void start() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    [[nodiscard]] platform::Vec3 OffsetPosition(platform::Vec3 targetPosition) const;

    bool _haveReachTarget = false;
};

}  // namespace VantorGame
