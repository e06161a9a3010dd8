/*
 * Builds the sphere's shape from magnitudes, so a mirrored node or negative radius still gives a
 * radius of zero or more.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace platform {

ColliderShape SphereCollider::shapeAt(Vec3 lossyScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    const float largest =
        std::max({std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)});
    // Radius 0.5 under scale (1, -3, 2) gives 1.5.
    s.radius = std::fabs(radius) * largest;
    return s;
}

}  // namespace platform
