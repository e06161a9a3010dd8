/*
 * Scales a capsule so that its caps stay round, which one radius for both cross directions
 * requires, and registers its fields.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/type_registry.h"

namespace platform {

ColliderShape CapsuleCollider::shapeAt(Vec3 lossyScale) const {
    const float scales[3] = {std::fabs(lossyScale.x), std::fabs(lossyScale.y),
                             std::fabs(lossyScale.z)};
    const int along = static_cast<int>(direction);
    // The larger scale across the axis wins: along Y, scales 1, 5, 3 give 3.
    float across = 0;
    for (int i = 0; i < 3; ++i) {
        if (i != along) across = std::max(across, scales[i]);
    }
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.axis = direction;
    s.radius = std::fabs(radius) * across;
    // The caps count towards the height: height 2 and radius 0.5 unscaled leave 0.5. A height
    // below the diameter clamps to 0, leaving a sphere.
    s.halfHeight = std::max(0.0f, std::fabs(height) * scales[along] * 0.5f - s.radius);
    return s;
}

void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& type) {
    type.name("platform.CapsuleCollider")
        .base<Collider>()
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

}  // namespace platform
