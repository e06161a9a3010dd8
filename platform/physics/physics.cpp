/*
 * Forwards static calls to the running application's 3D or 2D world. Each call fetches it anew
 * through PhysicsSystem::require(), so the first use installs the system, and a call that gets
 * there while no application runs throws std::logic_error.
 */
#include "platform/physics/physics.h"

#include "platform/physics/physics_system.h"

namespace platform {
Vec3 Physics::gravity() { return PhysicsSystem::require().world().gravity(); }

void Physics::setGravity(Vec3 gravity) { PhysicsSystem::require().world().setGravity(gravity); }

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld& world = PhysicsSystem::require().world();
    world.layers().ignore(a, b, ignore);
    // Bullet filters a pair as it forms, so pairs that already overlap would keep the old answer.
    // This rebuilds standalone colliders at once and bodies at the next step or query.
    world.refilter();
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    // Checked here because collides() does not check its layers.
    LayerMask::checkLayer(a, "getIgnoreLayerCollision");
    LayerMask::checkLayer(b, "getIgnoreLayerCollision");
    return !PhysicsSystem::require().world().layers().collides(a, b);
}

bool Physics::queriesHitTriggers() { return PhysicsSystem::require().world().queriesHitTriggers(); }

void Physics::setQueriesHitTriggers(bool hit) {
    PhysicsSystem::require().world().setQueriesHitTriggers(hit);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                      RaycastHit& hit, QueryTriggers triggers) {
    PhysicsWorld& world = PhysicsSystem::require().world();
    // Ignore needs no case of its own: it fails both comparisons and gives false.
    const bool hitTriggers = triggers == QueryTriggers::UseGlobal
                                 ? world.queriesHitTriggers()
                                 : triggers == QueryTriggers::Collide;
    return world.raycast(origin, direction, maxDistance, layerMask, hitTriggers, hit);
}

Vec2 Physics2D::gravity() { return PhysicsSystem::require().world2D().gravity(); }

void Physics2D::setGravity(Vec2 gravity) { PhysicsSystem::require().world2D().setGravity(gravity); }

}  // namespace platform
