#pragma once
// An axis-aligned box in world space, as colliders report their extent.

#include "platform/core/math.h"

namespace platform {

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size

    Bounds() = default;
    Bounds(Vec3 center_, Vec3 size) : center(center_), extents(size * 0.5f) {}
    static Bounds fromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, max - min}; }

    [[nodiscard]] Vec3 size() const { return extents * 2.0f; }
    [[nodiscard]] Vec3 min() const { return center - extents; }
    [[nodiscard]] Vec3 max() const { return center + extents; }
    // Points on the surface count as inside.
    [[nodiscard]] bool contains(Vec3 p) const {
        const Vec3 lo = min();
        const Vec3 hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
};

}  // namespace platform
