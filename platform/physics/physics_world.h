#pragma once
// The 3D world on Bullet: the bodies and colliders of every loaded scene, stepped at the fixed
// rate, with contacts turned into events after each step.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/contact_listener.h"
#include "platform/physics/layer_collision_matrix.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/world_bookkeeping.h"

class btCollisionObject;
class btTransform;

namespace platform {

class Rigidbody;

class PhysicsWorld;

// The dimension, as the registry and the contact tracker see it.
struct PhysicsTraits3D {
    using Collider = platform::Collider;
    using Body = Rigidbody;
    using World = PhysicsWorld;
    struct ColliderState;  // what the world keeps for a collider and a body
    struct BodyState;
    // Solid colliders are parts of their body's compound; triggers follow it on their own.
    static bool ridesWithBody(const Collider& c) { return !c.isTrigger; }
    using Collision = platform::Collision;
    using ContactPoint = platform::ContactPoint;
    using Velocity = Vec3;
    static constexpr const char* kHookSuffix = "";
    using Listener = ContactListener;
};

extern template class WorldBookkeeping<PhysicsWorld, PhysicsTraits3D>;

// The world learns what changed (moved or re-layered nodes, enabled, disabled or edited
// colliders) from its registry and brings only that into Bullet: a collider that stands
// still costs nothing per step.
class PhysicsWorld final : public WorldBookkeeping<PhysicsWorld, PhysicsTraits3D> {
public:
    PhysicsWorld();
    ~PhysicsWorld();

    void step(float dt);

    [[nodiscard]] Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);
    LayerCollisionMatrix& layers() { return layers_; }
    // Changes to the matrix apply to pairs that have not met yet, and to all after refilter().
    void refilter();

    [[nodiscard]] bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                 bool hitTriggers, RaycastHit& hit);

    struct Actor;
    struct Bullet;

private:
    friend class WorldBookkeeping;
    void release(ColliderEntry& entry);
    void release(BodyEntry& entry);

    // Brings Bullet in line with the nodes that changed: shapes and transforms.
    void syncFromNodes();
    void syncCollider(ColliderEntry& entry);
    // Puts the body where its node stands, rebuilt first when its description changed; false
    // when it already stood there.
    bool placeBody(BodyEntry& entry);
    [[nodiscard]] bool membersMatch(const BodyEntry& entry) const;
    // Before a step: bodies' shapes, places, velocities and forces.
    void syncBodies();
    void rebuildStandalone(ColliderEntry& entry);
    void rebuildBody(BodyEntry& entry);
    // Puts a kept body back into Bullet as if it were new there, where its node stands or
    // where it is placed.
    void reinsertBody(BodyEntry& entry);
    void bringIn(Actor& actor, const btTransform& placed);
    // A dynamic ball flying straight, pushed by nothing (no gravity, drag or force) and turning
    // not, leaves Bullet's world for the broadphase alone, where the world sweeps and moves it
    // each step itself; it lands, back in Bullet's world, when anything acts on it or it meets
    // something solid.
    [[nodiscard]] bool fliesStraight(const BodyEntry& entry) const;
    void takeOff(Actor& actor);
    void endFlight(Actor& actor);
    void land(Actor& actor, const btTransform& at);
    void fly(float dt);
    void rebalanceStaticTree();
    void insert(Actor& actor);
    void takeOut(Actor* actor);
    // An object in the broadphase alone.
    void addProxy(btCollisionObject& object);
    void removeProxy(btCollisionObject& object);
    void writeBackBodies();
    void gatherContacts();
    // The triggers a fast body passed within the step, as touching for that step.
    void addCrossedTriggers();

    std::unique_ptr<Bullet> bullet_;
    Vec3 gravity_{0, -9.81f, 0};
    LayerCollisionMatrix layers_;
    bool queriesHitTriggers_ = false;
    int staticArrivals_ = 0;  // since the static tree was last rebuilt
    int quietSteps_ = 0;      // since the last arrival
};

}  // namespace platform
