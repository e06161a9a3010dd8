/*
 * Adds MySmoothFollow to the type registry's single shared instance; it registers no other type.
 */
#include "game/camera/register_camera_types.h"

#include "framework/camera/follow_camera.h"
#include "game/camera/my_smooth_follow.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void registerCameraTypes() { platform::TypeRegistry::instance().add<MySmoothFollow>(); }

}  // namespace VantorGame
