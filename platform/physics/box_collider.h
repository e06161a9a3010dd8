#pragma once

#include "platform/physics/collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    static void reflect(TypeBuilder<BoxCollider>& type);

    Vec3 size = Vec3::one();  // edge lengths in the node's frame

    [[nodiscard]] ColliderShape shapeAt(Vec3 lossyScale) const override;
};

}  // namespace platform
