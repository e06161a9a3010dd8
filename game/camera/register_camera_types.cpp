#include "game/camera/register_camera_types.h"

#include "game/camera/my_smooth_follow.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void registerCameraTypes() {
    platform::TypeRegistry::instance()
        .component<MySmoothFollow>("VantorGame.MySmoothFollow")
        .field("target", &MySmoothFollow::target)
        .field("yAxis", &MySmoothFollow::yAxis)
        .field("xAxis", &MySmoothFollow::xAxis)
        .field("zAxis", &MySmoothFollow::zAxis)
        .field("zAxisExtra", &MySmoothFollow::zAxisExtra)
        .field("zAxisDeltaMax", &MySmoothFollow::zAxisDeltaMax)
        .field("movementDamping", &MySmoothFollow::movementDamping)
        .field("useLookAt", &MySmoothFollow::useLookAt)
        .field("instantPosition", &MySmoothFollow::instantPosition)
        .field("useZOffsetIncreaseBySpeed", &MySmoothFollow::useZOffsetIncreaseBySpeed)
        .field("shakeForce", &MySmoothFollow::shakeForce)
        .field("isShaken", &MySmoothFollow::isShaken)
        .field("timerShake", &MySmoothFollow::timerShake)
        .field("doNotGoBack", &MySmoothFollow::doNotGoBack)
        .field("moveDirection", &MySmoothFollow::moveDirection)
        .field("autoMove", &MySmoothFollow::autoMove)
        .field("autoMoveSpeed", &MySmoothFollow::autoMoveSpeed)
        .field("followByTag", &MySmoothFollow::followByTag)
        .field("freezeXAxis", &MySmoothFollow::freezeXAxis)
        .field("freezeYAxis", &MySmoothFollow::freezeYAxis)
        .field("clampMaxY", &MySmoothFollow::clampMaxY)
        .field("clampMinY", &MySmoothFollow::clampMinY)
        .field("clampMaxZ", &MySmoothFollow::clampMaxZ)
        .field("clampMinZ", &MySmoothFollow::clampMinZ)
        .operation("InstantPosition", &MySmoothFollow::InstantPosition);
}

}  // namespace VantorGame
