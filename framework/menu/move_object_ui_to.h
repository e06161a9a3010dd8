#pragma once
// Flies a UI object (a coin) to a point: it bursts away with a random spread, then turns
// towards the target at constant speed and lands after at most two seconds of steps.

#include "framework/resources/callbacks.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/task.h"

class MoveObjectUITo : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<MoveObjectUITo>& type);

    // An ease-in-out curve; the movement does not read it.
    struct Curve {
        platform::Vec2 start{0, 0};
        platform::Vec2 end{1, 1};
    };

    platform::Vec3 startPosition;
    platform::Vec3 endPosition{13, -18, 0};
    float moveSpeed = 2;
    float startForce = 5;
    platform::Vec3 direction;
    float randomizeStart = 0.5f;
    float precisionEnd = 0.5f;
    bool inactiveWhenEnd = true;
    bool _isMoving = false;
    VantorGameEngine::Callback callback;
    Curve curve;

    [[nodiscard]] bool isMoving() const { return _isMoving; }
    // Start it on a component of the caller's own, so that it outlives this node's deactivation.
    virtual platform::Task MoveTo();
    // For buttons: flies from where the object stands now, on this component.
    void Launch();
};
