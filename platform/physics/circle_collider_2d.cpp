/*
 * Registers the 2D circle's radius with the type registry, on top of Collider2D's fields.
 */
#include "platform/physics/circle_collider_2d.h"

#include "platform/core/type_registry.h"

namespace platform {

void CircleCollider2D::reflect(TypeBuilder<CircleCollider2D>& type) {
    type.name("platform.CircleCollider2D")
        .base<Collider2D>()
        .field("radius", &CircleCollider2D::radius);
}

}  // namespace platform
