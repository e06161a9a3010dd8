/*
 * A 2D box collider that reports its size as scaled half extents.
 */
#pragma once

#include <cmath>

#include "platform/physics/collider_2d.h"

namespace platform {

class BoxCollider2D : public Collider2D {
public:
    static void reflect(TypeBuilder<BoxCollider2D>& type);

    Vec2 size{1, 1};

    [[nodiscard]] ColliderShape2D shapeAt(Vec2 lossyScale) const override {
        ColliderShape2D s;
        // The kind stays at its default, Box; a size of 4 at scale -0.5 gives 1.
        s.halfExtents = {std::fabs(size.x * lossyScale.x) * 0.5f,
                         std::fabs(size.y * lossyScale.y) * 0.5f};
        return s;
    }
};

}  // namespace platform
