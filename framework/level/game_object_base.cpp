/*
 * Pushes a race object through its 2D body and registers the push, Init and Respawn as named
 * operations. All three are virtual, so calling an operation runs the subclass's override.
 */
#include "framework/level/game_object_base.h"

#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/physics/rigidbody_2d.h"

namespace VantorGameEngine {

void GameObjectBase::Bump(platform::Vec2 force) {
    if (auto* body = getComponent<platform::Rigidbody2D>())
        body->addForce(force, platform::ForceMode2D::Force);
}

void GameObjectBase::reflect(platform::TypeBuilder<GameObjectBase>& type) {
    type.name("VantorGameEngine.GameObjectBase")
        .operation("Bump", &GameObjectBase::Bump)
        .operation("Init", &GameObjectBase::Init)
        .operation("Respawn", &GameObjectBase::Respawn);
}

}  // namespace VantorGameEngine
