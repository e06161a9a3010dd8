/*
 * Runs FollowCamera's step from fixedUpdate, passing the fixed step length unscaled because
 * FollowStep applies the time scale itself.
 */
#include "framework/camera/smooth_follow.h"

#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine::Utils {

void SmoothFollow::fixedUpdate() { FollowStep(platform::Time::fixedDeltaTime()); }

void SmoothFollow::reflect(platform::TypeBuilder<SmoothFollow>& type) {
    type.name("VantorGameEngine.Utils.SmoothFollow").base<FollowCamera>();
}

}  // namespace VantorGameEngine::Utils
