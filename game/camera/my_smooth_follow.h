#pragma once
// The race camera: the framework's follow camera stepped after every frame's updates, with
// its height and lateral position kept inside clamps.

#include "framework/camera/follow_camera.h"
#include "platform/core/math.h"

namespace VantorGame {

class MySmoothFollow : public VantorGameEngine::Utils::FollowCamera {
public:
    static void reflect(platform::TypeBuilder<MySmoothFollow>& type);

    float clampMaxY = 2;
    float clampMinY = -2;
    float clampMaxZ = 2;
    float clampMinZ = -2;

    void lateUpdate() override;

protected:
    [[nodiscard]] platform::Vec3 LimitDampedPosition(platform::Vec3 position) const override;
};

}  // namespace VantorGame
