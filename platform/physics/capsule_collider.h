#pragma once

#include "platform/physics/collider.h"

namespace platform {

class CapsuleCollider : public Collider {
public:
    static void reflect(TypeBuilder<CapsuleCollider>& type);

    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included; never less than the diameter
    Axis direction = Axis::Y;

    [[nodiscard]] ColliderShape shapeAt(Vec3 lossyScale) const override;
};

}  // namespace platform
