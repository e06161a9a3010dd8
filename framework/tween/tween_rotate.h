#pragma once
// A rotation about the node's own z axis: an endless spin, or a swing between two angles.

#include "framework/tween/tween_base.h"

namespace VantorGameEngine {

class TweenRotate : public TweenBase {
public:
    static void reflect(platform::TypeBuilder<TweenRotate>& type);

    // Swing bounds in degrees, compared with the z angle as read in 0 to 360.
    float minRotZ = 0;
    float maxRotZ = 360;
    // Degrees per second.
    float speed = 10;
    // Spin without end instead of swinging.
    bool loopValue = true;

    void update() override;

private:
    bool rotUp = false;
};

}  // namespace VantorGameEngine
