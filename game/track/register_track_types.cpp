#include "game/track/register_track_types.h"

#include "framework/level/game_object_base.h"
#include "framework/tween/tween_base.h"
#include "game/track/coin.h"
#include "game/track/die_zone.h"
#include "game/track/fire.h"
#include "game/track/kynematic_movement_limiter.h"
#include "game/track/move_cloud.h"
#include "game/track/moving_path_object.h"
#include "game/track/rotate.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void registerTrackTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry
        .component<MovingPathObject, VantorGameEngine::GameObjectBase>(
            "VantorGame.MovingPathObject")
        .field("objectToMove", &MovingPathObject::objectToMove)
        .field("pathPoints", &MovingPathObject::pathPoints)
        .field("moveSpeed", &MovingPathObject::moveSpeed)
        .field("canMove", &MovingPathObject::canMove)
        .field("startOnPoint1", &MovingPathObject::startOnPoint1)
        .field("line", &MovingPathObject::line)
        .field("lineMaterial", &MovingPathObject::lineMaterial);
    registry.component<Coin>("VantorGame.Coin").field("sfx", &Coin::sfx);
    registry.component<DieZone>("VantorGame.DieZone");
    registry.component<Fire, VantorGameEngine::GameObjectBase>("VantorGame.Fire")
        .field("fireObj", &Fire::fireObj)
        .field("timeBetweenFire", &Fire::timeBetweenFire)
        .field("timeToFire", &Fire::timeToFire);
    registry.component<KynematicMovementLimiter>("VantorGame.KynematicMovementLimiter")
        .field("target", &KynematicMovementLimiter::target)
        .field("tagToCheck", &KynematicMovementLimiter::tagToCheck)
        .field("circleCollider", &KynematicMovementLimiter::circleCollider)
        .field("sfCamera", &KynematicMovementLimiter::sfCamera);
    registry.component<Rotate, VantorGameEngine::TweenBase>("VantorGame.Rotate")
        .field("rotationDirection", &Rotate::rotationDirection)
        .field("speed", &Rotate::speed);
    registry.component<MoveCloud>("VantorGame.MoveCloud").field("moveSpeed", &MoveCloud::moveSpeed);
}

}  // namespace VantorGame
