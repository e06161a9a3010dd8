#pragma once
// The size of a collider's shape once the node's scale is applied, in the collider's frame.

#include "platform/core/math.h"
#include "platform/core/reflect.h"
#include "platform/physics/bounds.h"

namespace platform {

enum class Axis { X = 0, Y = 1, Z = 2 };

void reflect(TypeBuilder<Axis>& type);

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 halfExtents;      // box
    float radius = 0;      // sphere, capsule
    float halfHeight = 0;  // capsule: half the distance between the centres of its caps
    Axis axis = Axis::Y;   // capsule
    bool operator==(const ColliderShape&) const = default;

    // The world box of this shape centred at `center` and turned by `rotation`.
    [[nodiscard]] Bounds boundsAt(Vec3 center, Quat rotation) const;
    // Half the smallest width: how far the shape reaches from its centre for sure.
    [[nodiscard]] float innerRadius() const;
};

}  // namespace platform
