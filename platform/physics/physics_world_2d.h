#pragma once
// The 2D world on Box2D, in the XY plane of node positions, stepped at the fixed rate.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/contact_listener.h"
#include "platform/physics/world_bookkeeping.h"

class b2World;
class b2Body;
class b2Fixture;

namespace platform {

class Rigidbody2D;

class PhysicsWorld2D;

// The dimension, as the registry and the contact tracker see it.
struct PhysicsTraits2D {
    using Collider = platform::Collider2D;
    using Body = Rigidbody2D;
    using World = PhysicsWorld2D;
    struct ColliderState;  // what the world keeps for a collider and a body
    struct BodyState;
    // Every fixture, sensor or not, lies in its body's frame.
    static bool ridesWithBody(const Collider2D&) { return true; }
    using Collision = platform::Collision2D;
    using ContactPoint = platform::ContactPoint2D;
    using Velocity = Vec2;
    static constexpr const char* kHookSuffix = "2D";
    using Listener = ContactListener2D;
};

extern template class WorldBookkeeping<PhysicsWorld2D, PhysicsTraits2D>;

// Learns what changed from its registry, as the 3D world does: a collider that stands still
// costs nothing per step.
class PhysicsWorld2D final : public WorldBookkeeping<PhysicsWorld2D, PhysicsTraits2D> {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D();

    void step(float dt);

    [[nodiscard]] Vec2 gravity() const { return gravity_; }
    void setGravity(Vec2 g);

private:
    friend class WorldBookkeeping;
    void release(ColliderEntry& entry) { dropFixture(entry); }
    void release(BodyEntry& entry) { destroyBody(entry); }

    void syncFromNodes();
    void syncBody(BodyEntry& entry);
    void syncCollider(ColliderEntry& entry);
    void dropFixture(ColliderEntry& entry);
    // Destroys the body's Box2D body and with it the fixtures on it, which are queued again.
    void destroyBody(BodyEntry& entry);
    void applyMass(BodyEntry& entry);
    void writeBackBodies();
    void gatherContacts();
    void gatherKinematicContacts();
    [[nodiscard]] Vec2 stepVelocityOf(const Collider2D& c) const;

    std::unique_ptr<b2World> world_;
    Vec2 gravity_{0, -9.81f};
    std::vector<b2Body*> fullKinematicBodies_;  // as of the last sync
    std::vector<b2Fixture*> found_;             // by the last query, kept for its room
};

}  // namespace platform
