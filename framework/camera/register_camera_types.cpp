/*
 * Describes the camera components to the type registry, tying string names to member pointers.
 * FollowCamera carries the shared settings, SmoothFollow is registered on top of it, and the node
 * shake and camera fitter stand alone. The strings are separate from the C++ names, so renaming a
 * member does not rename its entry.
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
    using Utils::FollowCamera;
    // Shake has two overloads, so its bare address would be ambiguous; the cast picks the one that
    // takes only a time. timerShake is not listed, though it is public.
    registry.component<FollowCamera>("VantorGameEngine.Utils.FollowCamera")
        .field("target", &FollowCamera::target)
        .field("yAxis", &FollowCamera::yAxis)
        .field("xAxis", &FollowCamera::xAxis)
        .field("zAxis", &FollowCamera::zAxis)
        .field("zAxisExtra", &FollowCamera::zAxisExtra)
        .field("zAxisDeltaMax", &FollowCamera::zAxisDeltaMax)
        .field("movementDamping", &FollowCamera::movementDamping)
        .field("useLookAt", &FollowCamera::useLookAt)
        .field("instantPosition", &FollowCamera::instantPosition)
        .field("useZOffsetIncreaseBySpeed", &FollowCamera::useZOffsetIncreaseBySpeed)
        .field("shakeForce", &FollowCamera::shakeForce)
        .field("isShaken", &FollowCamera::isShaken)
        .field("doNotGoBack", &FollowCamera::doNotGoBack)
        .field("moveDirection", &FollowCamera::moveDirection)
        .field("autoMove", &FollowCamera::autoMove)
        .field("autoMoveSpeed", &FollowCamera::autoMoveSpeed)
        .field("followByTag", &FollowCamera::followByTag)
        .field("freezeXAxis", &FollowCamera::freezeXAxis)
        .field("freezeYAxis", &FollowCamera::freezeYAxis)
        .operation("InstantPosition", &FollowCamera::InstantPosition)
        .operation("SetZAxisExtra", &FollowCamera::SetZAxisExtra)
        .operation("Shake", static_cast<void (FollowCamera::*)(float)>(&FollowCamera::Shake));
    // The second type argument names FollowCamera as the base. SmoothFollow declares no fields of
    // its own, so there are none to add.
    registry.component<Utils::SmoothFollow, FollowCamera>("VantorGameEngine.Utils.SmoothFollow");

    using Utility::GameObjectShake;
    // The timer and the recorded position are private and cannot be named here. The cast again
    // selects the time-only Shake.
    registry.component<GameObjectShake>("VantorGameEngine.Utility.GameObjectShake")
        .field("shakeForce", &GameObjectShake::shakeForce)
        .field("isShaken", &GameObjectShake::isShaken)
        .operation("Shake", static_cast<void (GameObjectShake::*)(float)>(&GameObjectShake::Shake));

    // The name has no namespace prefix because the class is declared globally. Setting updateIt
    // defers the fit to the next update, while the UpdateCamera operation runs it at once.
    registry.component<CameraScript>("CameraScript")
        .field("updateIt", &CameraScript::updateIt)
        .field("cameraToUpdate", &CameraScript::cameraToUpdate)
        .field("forceAspectRatio", &CameraScript::forceAspectRatio)
        .field("useOrtoSize", &CameraScript::useOrtoSize)
        .field("ratioWidth", &CameraScript::ratioWidth)
        .field("ratioHeight", &CameraScript::ratioHeight)
        .field("useBackgroundCam", &CameraScript::useBackgroundCam)
        .operation("UpdateCamera", &CameraScript::UpdateCamera);
}

}  // namespace VantorGameEngine
