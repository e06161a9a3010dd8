/*
 * Registers the 2D box's size with the type registry, on top of Collider2D's fields.
 */
#include "platform/physics/box_collider_2d.h"

#include "platform/core/type_registry.h"

namespace platform {

void BoxCollider2D::reflect(TypeBuilder<BoxCollider2D>& type) {
    type.name("platform.BoxCollider2D").base<Collider2D>().field("size", &BoxCollider2D::size);
}

}  // namespace platform
