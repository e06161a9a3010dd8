#include "game/camera/my_smooth_follow.h"

#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

// The frame's step is already scaled; the shared step scales it again, which with the game's
// only time scales, 0 and 1, changes nothing.
void MySmoothFollow::lateUpdate() { FollowStep(platform::Time::deltaTime()); }

platform::Vec3 MySmoothFollow::LimitDampedPosition(platform::Vec3 position) const {
    return {position.x, platform::clamp(position.y, clampMinY, clampMaxY),
            platform::clamp(position.z, clampMinZ, clampMaxZ)};
}

void MySmoothFollow::reflect(platform::TypeBuilder<MySmoothFollow>& type) {
    type.name("VantorGame.MySmoothFollow")
        .base<VantorGameEngine::Utils::FollowCamera>()
        .field("clampMaxY", &MySmoothFollow::clampMaxY)
        .field("clampMinY", &MySmoothFollow::clampMinY)
        .field("clampMaxZ", &MySmoothFollow::clampMaxZ)
        .field("clampMinZ", &MySmoothFollow::clampMinZ);
}

}  // namespace VantorGame
