#pragma once

#include "platform/physics/collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    static void reflect(TypeBuilder<SphereCollider>& type);

    // Scaled by the largest axis of the node's scale: the sphere stays round.
    float radius = 0.5f;

    [[nodiscard]] ColliderShape shapeAt(Vec3 lossyScale) const override;
};

}  // namespace platform
