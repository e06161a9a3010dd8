#pragma once
// The 3D world on Bullet: the bodies and colliders of every loaded scene, stepped at the fixed
// rate, with contacts turned into events after each step.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/layer_collision_matrix.h"
#include "platform/physics/raycast_hit.h"

namespace platform {

class Rigidbody;

struct ContactTraits3D {
    using Collider = platform::Collider;
    using Collision = platform::Collision;
    using ContactPoint = platform::ContactPoint;
    using Velocity = Vec3;
    static constexpr const char* kHookSuffix = "";
    static std::uint64_t idOf(const Collider& c);
    static bool isLive(const Collider& c);
    static Node* bodyNode(Collider& c);
    static void deliver(Component& to, ContactPhase phase, bool trigger, Collider& other,
                        const Collision& collision);
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addRigidbody(Rigidbody& body);
    void removeRigidbody(Rigidbody& body);

    void step(float dt);
    void dispatchContacts() { contacts_.dispatch(); }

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
    struct ColliderEntry;
    struct BodyEntry;

    // Brings Bullet in line with the nodes: attachments, shapes, transforms.
    void syncFromNodes();
    void reattachAll();
    void rebuildStandalone(ColliderEntry& entry);
    void rebuildBody(BodyEntry& entry);
    void insert(Actor& actor);
    void remove(Actor& actor);
    void writeBackBodies();
    void gatherContacts();
    void sweepThroughTriggers(std::vector<ContactTracker<ContactTraits3D>::Touch>& touches);

    std::unique_ptr<Bullet> bullet_;
    Vec3 gravity_{0, -9.81f, 0};
    LayerCollisionMatrix layers_;
    std::uint64_t nextColliderId_ = 1;
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;  // registration order
    std::vector<std::unique_ptr<BodyEntry>> bodies_;         // registration order
    std::unordered_map<const Collider*, ColliderEntry*> colliderIndex_;
    std::unordered_map<const Rigidbody*, BodyEntry*> bodyIndex_;
    bool attachmentsDirty_ = false;
    bool queriesHitTriggers_ = false;
    ContactTracker<ContactTraits3D> contacts_;
};

}  // namespace platform
