/*
 * Runs one follow step per physics step, using the fixed step length.
 */
#include "framework/camera/smooth_follow.h"

#include "platform/core/time.h"

namespace VantorGameEngine::Utils {

void SmoothFollow::fixedUpdate() { FollowStep(platform::Time::fixedDeltaTime()); }

}  // namespace VantorGameEngine::Utils
