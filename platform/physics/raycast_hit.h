#pragma once
// The nearest hit of a ray.

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {

class Collider;
class Node;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;  // of the surface that was hit, facing the ray's origin
    float distance = 0;
    Ref<Collider> collider;

    [[nodiscard]] Node* node() const;
};

}  // namespace platform
