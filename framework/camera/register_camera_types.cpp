/*
 * Adds the camera components to the shared type registry, from which their reflected fields and
 * operations can be reached.
 */
#include "framework/camera/register_camera_types.h"

#include "framework/camera/camera_script.h"
#include "framework/camera/follow_camera.h"
#include "framework/camera/game_object_shake.h"
#include "framework/camera/smooth_follow.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void registerCameraTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.add<Utils::FollowCamera>();
    // Follows FollowCamera, which its description names as its base.
    registry.add<Utils::SmoothFollow>();
    registry.add<Utility::GameObjectShake>();
    registry.add<CameraScript>();
}

}  // namespace VantorGameEngine
