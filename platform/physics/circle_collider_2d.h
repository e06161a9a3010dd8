#pragma once

#include <algorithm>
#include <cmath>

#include "platform/physics/collider_2d.h"

namespace platform {

class CircleCollider2D : public Collider2D {
public:
    static void reflect(TypeBuilder<CircleCollider2D>& type);

    // Scaled by the larger of the node's x and y scale.
    float radius = 0.5f;

    [[nodiscard]] ColliderShape2D shapeAt(Vec2 lossyScale) const override {
        ColliderShape2D s;
        s.kind = ColliderShape2D::Kind::Circle;
        s.radius = std::fabs(radius) * std::max(std::fabs(lossyScale.x), std::fabs(lossyScale.y));
        return s;
    }
};

}  // namespace platform
