#pragma once
// The 2D world on Box2D, in the XY plane of node positions, stepped at the fixed rate.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/contact_tracker.h"

class b2World;
class b2Body;
class b2Fixture;

namespace platform {

class Rigidbody2D;

struct ContactTraits2D {
    using Collider = platform::Collider2D;
    using Collision = platform::Collision2D;
    using ContactPoint = platform::ContactPoint2D;
    using Velocity = Vec2;
    static constexpr const char* kHookSuffix = "2D";
    static constexpr ContactHooks<Collider2D, Collision2D> kHooks = {
        {&Component::onTriggerEnter2D, &Component::onTriggerStay2D, &Component::onTriggerExit2D},
        {&Component::onCollisionEnter2D, &Component::onCollisionStay2D, &Component::onCollisionExit2D}};
};

class PhysicsWorld2D {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    void addRigidbody(Rigidbody2D& body);
    void removeRigidbody(Rigidbody2D& body);

    void step(float dt);
    void dispatchContacts() { contacts_.dispatch(); }

    [[nodiscard]] Vec2 gravity() const { return gravity_; }
    void setGravity(Vec2 g);

private:
    struct ColliderEntry;
    struct BodyEntry;

    void syncFromNodes();
    void reattachAll();
    void syncBody(BodyEntry& entry);
    void syncCollider(ColliderEntry& entry);
    void dropFixture(ColliderEntry& entry);
    void applyMass(BodyEntry& entry);
    void writeBackBodies();
    void gatherContacts();
    void gatherKinematicContacts(std::vector<ContactTracker<ContactTraits2D>::Touch>& touches);
    [[nodiscard]] Vec2 stepVelocityOf(const Collider2D& c) const;

    std::unique_ptr<b2World> world_;
    Vec2 gravity_{0, -9.81f};
    std::uint64_t nextColliderId_ = 1;
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;  // registration order
    std::vector<std::unique_ptr<BodyEntry>> bodies_;         // registration order
    std::unordered_map<const Collider2D*, ColliderEntry*> colliderIndex_;
    std::unordered_map<const Rigidbody2D*, BodyEntry*> bodyIndex_;
    std::vector<b2Body*> fullKinematicBodies_;  // as of the last sync
    bool attachmentsDirty_ = false;
    ContactTracker<ContactTraits2D> contacts_;
};

}  // namespace platform
