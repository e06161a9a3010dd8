#pragma once
// Spins its tween object about its own axes for as long as it is on.

#include "framework/tween/tween_base.h"
#include "platform/core/math.h"

namespace VantorGame {

class Rotate : public VantorGameEngine::TweenBase {
public:
    static void reflect(platform::TypeBuilder<Rotate>& type);

    platform::Vec3 rotationDirection{0, 1, 0};
    // Degrees per second along rotationDirection.
    float speed = 10;

    void update() override;
};

}  // namespace VantorGame
