#pragma once
// Shakes a node in x and y around the position it had at its first start.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace VantorGameEngine::Utility {

class GameObjectShake : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<GameObjectShake>& type);

    float shakeForce = 2;
    bool isShaken = false;

    void Shake(bool shake, float time);
    void Shake(float time);

    void start() override;
    void update() override;

private:
    float timerShake = 0;
    float wantedXAxis = 0;
    float wantedYAxis = 0;
    platform::Vec3 initialPosition;
};

}  // namespace VantorGameEngine::Utility
