/*
 * Turns a box's edge lengths and the node's scale into half extents, and registers the size on top
 * of the base collider's fields.
 */
#include "platform/physics/box_collider.h"

#include <cmath>

#include "platform/core/type_registry.h"

namespace platform {

ColliderShape BoxCollider::shapeAt(Vec3 lossyScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    // A mirrored node has negative scale, so fabs keeps extents non-negative: 2 at -3 gives 3.
    s.halfExtents = {std::fabs(size.x * lossyScale.x) * 0.5f,
                     std::fabs(size.y * lossyScale.y) * 0.5f,
                     std::fabs(size.z * lossyScale.z) * 0.5f};
    return s;
}

void BoxCollider::reflect(TypeBuilder<BoxCollider>& type) {
    type.name("platform.BoxCollider").base<Collider>().field("size", &BoxCollider::size);
}

}  // namespace platform
