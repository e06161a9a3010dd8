#include "game/racer/register_racer_types.h"

#include "game/camera/my_smooth_follow.h"
#include "game/racer/base_player_entity.h"
#include "game/racer/control_player.h"
#include "game/racer/jersey_bone_breaker.h"
#include "game/racer/keyboard_finger.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void registerRacerTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.component<BasePlayerEntity>("VantorGame.BasePlayerEntity")
        .field("body", &BasePlayerEntity::body)
        .field("maxPhysicSpeed", &BasePlayerEntity::maxPhysicSpeed)
        .field("movePhysicForce", &BasePlayerEntity::movePhysicForce)
        .field("maxPhysicSpeedSpeedUp", &BasePlayerEntity::maxPhysicSpeedSpeedUp)
        .field("boostWhenLast", &BasePlayerEntity::boostWhenLast)
        .operation("StopMovement", &BasePlayerEntity::StopMovement)
        .operation("SpeedUp", &BasePlayerEntity::SpeedUp)
        .operation("StopSpeedUp", &BasePlayerEntity::StopSpeedUp)
        .operation("BoostBecauseNotFirst", &BasePlayerEntity::BoostBecauseNotFirst)
        .operation("StopBoostBecauseNotFirst", &BasePlayerEntity::StopBoostBecauseNotFirst);
    registry.component<ControlPlayer, BasePlayerEntity>("VantorGame.ControlPlayer")
        .field("moveSensibility", &ControlPlayer::moveSensibility)
        .field("defaultFieldOfView_16_9", &ControlPlayer::defaultFieldOfView_16_9)
        .field("bulletStartPosition", &ControlPlayer::bulletStartPosition)
        .field("cameraFollow", &ControlPlayer::cameraFollow)
        .field("level", &ControlPlayer::level)
        .field("characterAnimator", &ControlPlayer::characterAnimator)
        .field("colorMaterial", &ControlPlayer::colorMaterial)
        .field("meshRenderer", &ControlPlayer::meshRenderer)
        .field("pointColor", &ControlPlayer::pointColor)
        .field("cadenceShoot", &ControlPlayer::cadenceShoot)
        .field("nearEndXAXisCamera", &ControlPlayer::nearEndXAXisCamera)
        .field("nearEndZAXisCamera", &ControlPlayer::nearEndZAXisCamera)
        .field("nearEndMovementDamping", &ControlPlayer::nearEndMovementDamping)
        .field("minZ", &ControlPlayer::minZ)
        .field("maxZ", &ControlPlayer::maxZ)
        .field("dieWallSfx", &ControlPlayer::dieWallSfx)
        .operation("StartRace", &ControlPlayer::StartRace)
        .operation("ChangeColor", &ControlPlayer::ChangeColor)
        .operation("ReturnToLastGoodPosition", &ControlPlayer::ReturnToLastGoodPosition)
        .operation("Restart", &ControlPlayer::Restart)
        .operation("ActiveAutoMove", &ControlPlayer::ActiveAutoMove)
        .operation("NearEnd", &ControlPlayer::NearEnd)
        .operation("Finish", &ControlPlayer::Finish)
        .operation("Die", &ControlPlayer::Die);
    registry.component<JerseyBoneBreaker>("JerseyBoneBreaker")
        .field("target", &JerseyBoneBreaker::target);
    registry.component<KeyboardFinger>("VantorGame.KeyboardFinger")
        .field("slideSpeed", &KeyboardFinger::slideSpeed)
        .field("downAt", &KeyboardFinger::downAt);
}

}  // namespace VantorGame
