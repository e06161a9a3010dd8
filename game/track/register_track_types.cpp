/*
 * Adds the track's component types to the shared type registry in one call. The trigger action,
 * path mover, fire jet and rotator describe themselves on top of framework bases, while the others
 * here are plain components.
 */
#include "game/track/register_track_types.h"

#include "framework/level/game_object_base.h"
#include "framework/tween/tween_base.h"
#include "game/track/action_on_trigger.h"
#include "game/track/coin.h"
#include "game/track/die_zone.h"
#include "game/track/fire.h"
#include "game/track/kynematic_movement_limiter.h"
#include "game/track/move_cloud.h"
#include "game/track/moving_path_object.h"
#include "game/track/obstacle.h"
#include "game/track/road_segment.h"
#include "game/track/rotate.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void registerTrackTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.add<ActionOnTrigger>();
    registry.add<MovingPathObject>();
    registry.add<Coin>();
    registry.add<Obstacle>();
    registry.add<DieZone>();
    registry.add<Fire>();
    registry.add<KynematicMovementLimiter>();
    registry.add<Rotate>();
    registry.add<MoveCloud>();
    registry.add<RoadSegment>();
}

}  // namespace VantorGame
