/*
 * Works out the sphere's scaled radius and describes the component to the type registry.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/type_registry.h"

namespace platform {

ColliderShape SphereCollider::shapeAt(Vec3 lossyScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    const float largest =
        std::max({std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)});
    // Absolute values keep mirrored nodes valid: radius 0.5 at scale (1, -3, 2) gives 1.5.
    s.radius = std::fabs(radius) * largest;
    return s;
}

void SphereCollider::reflect(TypeBuilder<SphereCollider>& type) {
    type.name("platform.SphereCollider").base<Collider>().field("radius", &SphereCollider::radius);
}

}  // namespace platform
