/*
 * Computes world boxes and inner radii for scaled shapes, and registers the axis names.
 */
#include "platform/physics/collider_shape.h"

#include <algorithm>
#include <cmath>

#include "platform/core/type_registry.h"

namespace platform {
namespace {

// The sign of the direction does not matter here, since the caller takes absolute values.
Vec3 axisVector(Axis axis) {
    switch (axis) {
        case Axis::X:
            return Vec3::right();
        case Axis::Y:
            return Vec3::up();
        case Axis::Z:
            return Vec3::forward();
    }
    return Vec3::up();
}

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

Bounds ColliderShape::boundsAt(Vec3 center, Quat rotation) const {
    Vec3 extents;
    switch (kind) {
        case Kind::Box:
            // Summing the absolute half edges gives the tightest axis-aligned box: half extents 1,
            // 1, 0 turned 45 degrees about Z reach about 1.41 in x and y.
            extents = absolute(rotation * Vec3{halfExtents.x, 0, 0}) +
                      absolute(rotation * Vec3{0, halfExtents.y, 0}) +
                      absolute(rotation * Vec3{0, 0, halfExtents.z});
            break;
        case Kind::Sphere:
            extents = Vec3::one() * radius;
            break;
        case Kind::Capsule:
            // Bounds the segment between the cap centres, then grows it by the radius: upright,
            // halfHeight 0.5 and radius 0.5 reach 1 in y and 0.5 in x.
            extents = absolute(rotation * (axisVector(axis) * halfHeight)) + Vec3::one() * radius;
            break;
    }
    Bounds b;
    b.center = center;
    // Set directly, because the Bounds constructor takes a full size and halves it.
    b.extents = extents;
    return b;
}

float ColliderShape::innerRadius() const {
    switch (kind) {
        case Kind::Box:
            // The nearest face decides: half extents 1, 2, 3 give 1.
            return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
        case Kind::Sphere:
        case Kind::Capsule:
            return radius;
    }
    return radius;
}

void reflect(TypeBuilder<Axis>& type) {
    // These numbers must match the enum, whose values also index the capsule's per-axis scales.
    type.name("platform.Axis").values({{"X", 0}, {"Y", 1}, {"Z", 2}});
}

}  // namespace platform
