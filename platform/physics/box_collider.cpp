/*
 * Builds the box shape for a given scale; absolute values keep the half extents from going
 * negative on a mirrored node.
 */
#include "platform/physics/box_collider.h"

#include <cmath>

namespace platform {

ColliderShape BoxCollider::shapeAt(Vec3 lossyScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = {std::fabs(size.x * lossyScale.x) * 0.5f,
                     std::fabs(size.y * lossyScale.y) * 0.5f,
                     std::fabs(size.z * lossyScale.z) * 0.5f};
    return s;
}

}  // namespace platform
