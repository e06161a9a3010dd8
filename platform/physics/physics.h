#pragma once
// The physics of the game: world settings and queries for 3D (Physics) and 2D (Physics2D),
// and the components that take part.

#include <cstdint>
#include <limits>

#include "platform/core/math.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collision.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/sphere_collider.h"

namespace platform {

// Whether a query sees trigger colliders.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vec3 gravity();
    static void setGravity(Vec3 gravity);

    // Layers a and b (0..31) stop or start touching; throws std::invalid_argument otherwise.
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    [[nodiscard]] static bool getIgnoreLayerCollision(int a, int b);

    // Queries skip triggers unless told otherwise: a ground probe must not land on a volume.
    [[nodiscard]] static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);

    // The nearest collider on a layer of `layerMask` that the ray meets within maxDistance
    // (infinity for no limit). A zero direction or a negative distance is logged and misses.
    static bool raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                        RaycastHit& hit, QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                        float maxDistance = kInfinity) {
        return raycast(origin, direction, maxDistance, LayerMask::kEverything, hit);
    }
};

class Physics2D {
public:
    static Vec2 gravity();
    static void setGravity(Vec2 gravity);
};

}  // namespace platform
