#pragma once
// The framework's follow camera: follows in the physics step, with no bounds on its position.

#include "framework/camera/follow_camera.h"

namespace VantorGameEngine::Utils {

class SmoothFollow : public FollowCamera {
public:
    static void reflect(platform::TypeBuilder<SmoothFollow>& type);

    void fixedUpdate() override;
};

}  // namespace VantorGameEngine::Utils
