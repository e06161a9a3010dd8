#pragma once
// A half-line from a point along a unit direction.

#include "platform/core/math.h"

namespace platform {

struct Ray {
    Vec3 origin;
    Vec3 direction;
    [[nodiscard]] Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
