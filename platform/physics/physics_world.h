#pragma once
// The 3D world on Bullet: the bodies and colliders of every loaded scene, stepped at the fixed
// rate, with contacts turned into events after each step.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/node.h"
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
    static constexpr ContactHooks<Collider, Collision> kHooks = {
        {&Component::onTriggerEnter, &Component::onTriggerStay, &Component::onTriggerExit},
        {&Component::onCollisionEnter, &Component::onCollisionStay, &Component::onCollisionExit}};
};

// The world hears which of its nodes moved (Node::MoveObserver) and brings only those into
// Bullet: a collider that stands still costs nothing per step.
class PhysicsWorld final : private Node::MoveObserver {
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

    // What watches a node: its registered colliders and its body.
    struct Watch {
        std::vector<ColliderEntry*> colliders;
        BodyEntry* body = nullptr;
    };

    void nodeMoved(Node& node) override;
    void queue(ColliderEntry& entry);
    void queue(BodyEntry& entry);
    Watch& watch(Node& node);
    void unwatchIfIdle(Node& node);
    // The body a collider moves with: the nearest registered one on its node or above.
    static Rigidbody* bodyAbove(const Collider& collider);
    void attach(ColliderEntry& entry, Rigidbody* body);
    template <class Visit>
    void forEachColliderUnder(Node& node, const Visit& visit);

    // Brings Bullet in line with the nodes that changed: shapes and transforms.
    void syncFromNodes();
    void syncCollider(ColliderEntry& entry);
    // Puts the body where its node stands; false when it already stood there.
    bool placeBody(BodyEntry& entry);
    // Before a step: bodies' shapes, places, velocities and forces.
    void syncBodies();
    void rebuildStandalone(ColliderEntry& entry);
    void rebuildBody(BodyEntry& entry);
    void insert(Actor& actor);
    void remove(Actor& actor);
    void writeBackBodies();
    void gatherContacts();
    // The triggers a fast body passed within the step, as touching for that step.
    void addCrossedTriggers(std::vector<ContactTracker<ContactTraits3D>::Touch>& touches);

    std::unique_ptr<Bullet> bullet_;
    Vec3 gravity_{0, -9.81f, 0};
    LayerCollisionMatrix layers_;
    std::uint64_t nextColliderId_ = 1;
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;  // registration order
    std::vector<std::unique_ptr<BodyEntry>> bodies_;         // registration order
    std::unordered_map<const Collider*, ColliderEntry*> colliderIndex_;
    std::unordered_map<const Rigidbody*, BodyEntry*> bodyIndex_;
    std::unordered_map<const Node*, Watch> watched_;
    std::vector<ColliderEntry*> changedColliders_;
    std::vector<BodyEntry*> movedBodies_;
    int watchBit_ = 0;
    bool queriesHitTriggers_ = false;
    ContactTracker<ContactTraits3D> contacts_;
    std::vector<ContactTracker<ContactTraits3D>::Touch> touches_;  // this step's, kept for its room
};

}  // namespace platform
