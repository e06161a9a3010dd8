/*
 * Adds the racer components to the one shared type registry. Each type is listed by hand, so a new
 * racer component needs its own include and its own add line here.
 */
#include "game/racer/register_racer_types.h"

#include "game/camera/my_smooth_follow.h"
#include "game/racer/base_player_entity.h"
#include "game/racer/control_player.h"
#include "game/racer/finger.h"
#include "game/racer/jersey_bone_breaker.h"
#include "game/racer/keys_and_pad_finger.h"
#include "game/racer/run_speed.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void registerRacerTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.add<Finger>();
    registry.add<BasePlayerEntity>();
    registry.add<ControlPlayer>();
    registry.add<JerseyBoneBreaker>();
    registry.add<KeysAndPadFinger>();
    registry.add<RunSpeed>();
}

}  // namespace VantorGame
