/*
 * Adds the physics enums and components to the shared type registry, so they can be found there
 * with the names and fields their reflect() functions give.
 */
#include "platform/physics/register_physics_types.h"

#include "platform/core/type_registry.h"
#include "platform/physics/physics.h"

namespace platform {

void registerPhysicsTypes() {
    TypeRegistry& registry = TypeRegistry::instance();
    registry.add<ForceMode>();
    registry.add<Axis>();
    registry.add<RigidbodyType2D>();
    registry.add<PhysicsMaterial>();
    registry.add<Rigidbody>();
    // Goes in ahead of SphereCollider, whose reflect() names it as base.
    registry.add<Collider>();
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<CapsuleCollider>();
    registry.add<Rigidbody2D>();
    registry.add<Collider2D>();
    registry.add<BoxCollider2D>();
    registry.add<CircleCollider2D>();
}

}  // namespace platform
