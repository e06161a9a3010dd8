/*
 * Describes the material to the reflection system, with friction as its one field.
 */
#include "platform/physics/physics_material.h"

#include "platform/core/type_registry.h"

namespace platform {

void PhysicsMaterial::reflect(TypeBuilder<PhysicsMaterial>& type) {
    type.name("platform.PhysicsMaterial").field("friction", &PhysicsMaterial::friction);
}

}  // namespace platform
