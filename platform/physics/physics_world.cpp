#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/node_walk.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

// Bullet's count of the sweeps it ran for fast bodies, which the benchmarks report.
extern int gNumClampedCcdMotions;

namespace platform {
namespace {

// Surfaces closer than this count as touching, so resting contacts do not flicker.
constexpr float kContactOffset = 0.01f;
// How far an unlimited ray reaches.
constexpr float kRayReach = 1.0e5f;
// Continuous collision, as shares of a body's thinnest reach (see rebuildBody).
constexpr float kCcdStepShare = 0.5f;
constexpr float kSweptSphereShare = 0.8f;

btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion toBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat fromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform transformOf(Vec3 p, Quat r) { return btTransform(toBullet(r), toBullet(p)); }

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return std::make_unique<btBoxShape>(toBullet(s.halfExtents));
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        case ColliderShape::Kind::Capsule:
            switch (s.axis) {
                case Axis::X:
                    return std::make_unique<btCapsuleShapeX>(s.radius, 2 * s.halfHeight);
                case Axis::Y:
                    return std::make_unique<btCapsuleShape>(s.radius, 2 * s.halfHeight);
                case Axis::Z:
                    return std::make_unique<btCapsuleShapeZ>(s.radius, 2 * s.halfHeight);
            }
    }
    return std::make_unique<btSphereShape>(s.radius);
}

// Where a collider sits in the unscaled frame of the node `top` its body follows. Built from
// local transforms, so it does not drift while the body moves.
void placeUnder(const Collider& c, const Node& top, Vec3& position, Quat& rotation) {
    Vec3 p = c.center;
    Quat r = Quat::identity();
    for (const Node* n = c.node(); n != &top; n = n->parent()) {
        p = n->localPosition() + n->localRotation() * scale(n->localScale(), p);
        r = n->localRotation() * r;
    }
    position = scale(top.lossyScale(), p);
    rotation = r;
}

}  // namespace

struct PhysicsWorld::Bullet {
    struct Filter : btOverlapFilterCallback {
        PhysicsWorld* world = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };

    // A fast body's step is swept and cut short where it would first touch something, so the
    // next step meets that surface at the body's full speed; the same sweep notes the
    // triggers the body passes on the way. Bullet sweeps only convex bodies: a compound
    // stands in as its swept sphere while the sweeps run. Bullet's speculative contacts stay
    // off: they would brake the body a step before it touches anything.
    struct SweptWorld : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        const LayerCollisionMatrix* layers = nullptr;
        std::vector<std::pair<const Actor*, btScalar>> triggersMet;  // by the current sweep
        void createPredictiveContacts(btScalar) override {}
        void integrateTransforms(btScalar dt) override {
            asSweptSpheres([&] { integrateSwept(dt); });
        }
        // Bullet's own integration with its sweep for continuous collision, whose sweep
        // also collects the triggers crossed.
        void integrateSwept(btScalar dt);
        template <class Run>
        void asSweptSpheres(const Run& run);
    };
    struct Sweep;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SweptWorld world{&dispatcher, &broadphase, &solver, &configuration};
    Filter filter;
};

// One Bullet object: a body's solid colliders in a compound, or a single static or trigger
// collider.
struct PhysicsWorld::Actor {
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::unique_ptr<btSphereShape> sweptSphere;  // a compound's stand-in for the sweeps
    std::vector<Collider*> members;
    Rigidbody* rigidbody = nullptr;  // the body it moves with
    Node* node = nullptr;            // whose transform it takes
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;
    bool compound = false;
    Vec3 stepVelocity;  // over the last step, for the relative velocity of contacts
    std::vector<const Actor*> crossed;  // triggers a fast body passed in the last step

    [[nodiscard]] Collider* member(int index) const {
        if (members.empty()) return nullptr;
        if (!compound || index < 0 || index >= static_cast<int>(members.size())) return members[0];
        return members[static_cast<std::size_t>(index)];
    }
    static Actor* of(const btCollisionObject* o) {
        return o != nullptr ? static_cast<Actor*>(o->getUserPointer()) : nullptr;
    }
};

// What a collider was built from; a change rebuilds it.
struct ColliderBuild {
    ColliderShape shape;
    Vec3 position;  // standalone: world centre; member: place in the body's frame
    Quat rotation;
    bool trigger = false;
    int layer = 0;
    PhysicsMaterial material;
    bool operator==(const ColliderBuild&) const = default;
};

// A solid collider as a part of the body that `top` carries.
ColliderBuild memberBuild(const Collider& c, const Node& top) {
    ColliderBuild build;
    build.shape = c.shapeAt(c.node()->lossyScale());
    placeUnder(c, top, build.position, build.rotation);
    build.layer = top.layer();
    build.material = c.material;
    return build;
}

struct PhysicsWorld::ColliderEntry {
    Collider* collider = nullptr;
    std::unique_ptr<Actor> standalone;  // none while it is a member of a body's compound
    ColliderBuild built;
    bool queued = false;  // in changedColliders_
};

struct BodyBuild {
    float mass = 0;
    bool kinematic = false;
    bool gravity = true;
    float drag = 0;
    float angularDrag = 0;
    int layer = 0;
    bool operator==(const BodyBuild&) const = default;
};

struct PhysicsWorld::BodyEntry {
    Rigidbody* body = nullptr;
    std::unique_ptr<Actor> actor;
    BodyBuild built;
    std::vector<ColliderBuild> membersBuilt;
    bool dirty = true;
    Vec3 writtenPosition;  // what the last step left on the node
    Quat writtenRotation;
    bool wrote = false;
    std::vector<Collider*> attached;  // registration order
    bool membersMoved = false;        // a member's place or scale may differ from its build
    bool queued = false;              // in movedBodies_
};

bool PhysicsWorld::Bullet::Filter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                           btBroadphaseProxy* p1) const {
    const Actor* a = Actor::of(static_cast<btCollisionObject*>(p0->m_clientObject));
    const Actor* b = Actor::of(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (a == nullptr || b == nullptr || a->members.empty() || b->members.empty()) return false;
    // Parts of one body never meet, and static colliders never meet each other.
    if (a->rigidbody == b->rigidbody) return false;
    if (!world->layers_.collides(a->layer, b->layer)) return false;
    return a->trigger || b->trigger || a->dynamic || b->dynamic;
}

// Bullet's sweep for continuous collision (the nearest solid surface met head-on), which
// also notes every trigger on the way with where it was met.
struct PhysicsWorld::Bullet::Sweep : btCollisionWorld::ClosestConvexResultCallback {
    Sweep(btRigidBody& body, const btVector3& from, const btVector3& to, btDispatcher& d,
          btOverlappingPairCache& p, const LayerCollisionMatrix& l)
        : ClosestConvexResultCallback(from, to), me(&body), mover(Actor::of(&body)), dispatcher(d), pairs(p), layers(l) {}

    btRigidBody* me;
    const Actor* mover;
    btDispatcher& dispatcher;
    btOverlappingPairCache& pairs;
    const LayerCollisionMatrix& layers;
    btScalar allowedPenetration = 0;
    std::vector<std::pair<const Actor*, btScalar>>* triggers = nullptr;  // reused, cleared by the caller

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (other == me) return false;
        const Actor* a = Actor::of(other);
        if (a != nullptr && a->trigger) {
            return mover != nullptr && !a->members.empty() && a->rigidbody != mover->rigidbody &&
                   layers.collides(a->layer, mover->layer);
        }
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        const btOverlapFilterCallback* overlapFilter = pairs.getOverlapFilterCallback();
        if (overlapFilter != nullptr && !overlapFilter->needBroadphaseCollision(proxy, me->getBroadphaseHandle())) return false;
        return dispatcher.needsCollision(me, other) && dispatcher.needsResponse(me, other);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const Actor* a = Actor::of(r.m_hitCollisionObject);
        if (a != nullptr && a->trigger) {
            triggers->emplace_back(a, r.m_hitFraction);
            return m_closestHitFraction;  // every crossing counts, not only the nearest
        }
        if (!r.m_hitCollisionObject->hasContactResponse()) return 1;
        // Moving away from the surface, or only grazing it, is no impact.
        if (r.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};

void PhysicsWorld::Bullet::SweptWorld::integrateSwept(btScalar dt) {
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1);
        Actor* actor = Actor::of(body);
        if (actor != nullptr) actor->crossed.clear();
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        body->predictIntegratedTransform(dt, predicted);
        const btScalar motion = (predicted.getOrigin() - body->getWorldTransform().getOrigin()).length2();
        const btScalar threshold = body->getCcdSquareMotionThreshold();
        if (getDispatchInfo().m_useContinuous && threshold > 0 && threshold < motion &&
            body->getCollisionShape()->isConvex()) {
            ++gNumClampedCcdMotions;
            Sweep sweep(*body, body->getWorldTransform().getOrigin(), predicted.getOrigin(),
                        *getDispatcher(), *getBroadphase()->getOverlappingPairCache(), *layers);
            sweep.allowedPenetration = getDispatchInfo().m_allowedCcdPenetration;
            triggersMet.clear();
            sweep.triggers = &triggersMet;
            sweep.m_collisionFilterGroup = body->getBroadphaseProxy()->m_collisionFilterGroup;
            sweep.m_collisionFilterMask = body->getBroadphaseProxy()->m_collisionFilterMask;
            const btSphereShape sphere(body->getCcdSweptSphereRadius());
            btTransform to = predicted;
            to.setBasis(body->getWorldTransform().getBasis());
            convexSweepTest(&sphere, body->getWorldTransform(), to, sweep);
            const bool cut = sweep.hasHit() && sweep.m_closestHitFraction < 1;
            const btScalar reached = cut ? sweep.m_closestHitFraction : 1;
            if (actor != nullptr) {
                for (const auto& [trigger, at] : triggersMet) {
                    if (at <= reached && std::find(actor->crossed.begin(), actor->crossed.end(), trigger) ==
                                             actor->crossed.end()) {
                        actor->crossed.push_back(trigger);
                    }
                }
            }
            if (cut) {
                body->setHitFraction(reached);
                body->predictIntegratedTransform(dt * reached, predicted);
                body->setHitFraction(0);
            }
        }
        body->proceedToTransform(predicted);
    }
}

template <class Run>
void PhysicsWorld::Bullet::SweptWorld::asSweptSpheres(const Run& run) {
    auto each = [this](auto&& visit) {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (Actor* a = Actor::of(body); a != nullptr && a->sweptSphere) visit(*body, *a);
        }
    };
    each([](btRigidBody& body, Actor& a) { body.setCollisionShape(a.sweptSphere.get()); });
    run();
    each([](btRigidBody& body, Actor& a) { body.setCollisionShape(a.shape.get()); });
}

namespace {

// Bullet keeps one friction per object; a compound whose parts differ asks for each new
// contact point to take the friction of the part it is on.
bool combinePartFrictions(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                          const btCollisionObjectWrapper* w1, int, int index1) {
    auto frictionOf = [](const btCollisionObjectWrapper* w, int index) {
        const PhysicsWorld::Actor* a = PhysicsWorld::Actor::of(w->getCollisionObject());
        const Collider* c = a != nullptr ? a->member(index) : nullptr;
        return c != nullptr ? c->material.friction : w->getCollisionObject()->getFriction();
    };
    constexpr float kMaxFriction = 10;  // Bullet's own limit on a combined friction
    point.m_combinedFriction =
        std::clamp(frictionOf(w0, index0) * frictionOf(w1, index1), -kMaxFriction, kMaxFriction);
    return true;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>()) {
    watchBit_ = Node::addMoveObserver(*this);
    bullet_->filter.world = this;
    bullet_->world.layers = &layers_;
    bullet_->world.getPairCache()->setOverlapFilterCallback(&bullet_->filter);
    bullet_->world.setGravity(toBullet(gravity_));
    // Static colliders sleep; only those that are moved update their boxes.
    bullet_->world.setForceUpdateAllAabbs(false);
    // Many moving triggers: one tree-against-tree pass per step beats one query per mover.
    bullet_->broadphase.m_deferedcollide = true;
    gContactAddedCallback = combinePartFrictions;
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& e : colliders_) {
        if (e->standalone) remove(*e->standalone);
        e->collider->contactId_ = 0;
        e->collider->body_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->actor) remove(*b->actor);
        b->body->registered_ = false;
    }
    for (auto& [node, w] : watched_) const_cast<Node*>(node)->watchMoves(watchBit_, false);
    Node::removeMoveObserver(watchBit_);
}

void PhysicsWorld::setGravity(Vec3 g) {
    gravity_ = g;
    bullet_->world.setGravity(toBullet(g));
    for (auto& b : bodies_) b->dirty = true;
}

void PhysicsWorld::refilter() {
    for (auto& e : colliders_) {
        if (e->standalone) rebuildStandalone(*e);
    }
    for (auto& b : bodies_) b->dirty = true;
}

void PhysicsWorld::nodeMoved(Node& node) {
    auto it = watched_.find(&node);
    if (it == watched_.end()) return;
    for (ColliderEntry* e : it->second.colliders) queue(*e);
    if (it->second.body != nullptr) queue(*it->second.body);
}

void PhysicsWorld::queue(ColliderEntry& entry) {
    if (entry.queued) return;
    entry.queued = true;
    changedColliders_.push_back(&entry);
}

void PhysicsWorld::queue(BodyEntry& entry) {
    if (entry.queued) return;
    entry.queued = true;
    movedBodies_.push_back(&entry);
}

PhysicsWorld::Watch& PhysicsWorld::watch(Node& node) {
    node.watchMoves(watchBit_, true);
    return watched_[&node];
}

void PhysicsWorld::unwatchIfIdle(Node& node) {
    auto it = watched_.find(&node);
    if (it == watched_.end() || !it->second.colliders.empty() || it->second.body != nullptr) return;
    node.watchMoves(watchBit_, false);
    watched_.erase(it);
}

Rigidbody* PhysicsWorld::bodyAbove(const Collider& collider) {
    for (const Node* n = collider.node(); n != nullptr; n = n->parent()) {
        for (Component* comp : n->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp);
            if (rb != nullptr && rb->registered_) return rb;
        }
    }
    return nullptr;
}

template <class Visit>
void PhysicsWorld::forEachColliderUnder(Node& node, const Visit& visit) {
    walkTree(node, [&](Node& n) {
        if (auto it = watched_.find(&n); it != watched_.end()) {
            for (ColliderEntry* e : it->second.colliders) visit(*e);
        }
    });
}

// Moves a collider to another body (or to none): both bodies rebuild, and a standalone
// actor is made again for what it has become.
void PhysicsWorld::attach(ColliderEntry& entry, Rigidbody* body) {
    Collider& c = *entry.collider;
    if (c.body_ == body) return;
    if (c.body_ != nullptr) {
        BodyEntry& old = *bodyIndex_.at(c.body_);
        std::erase(old.attached, &c);
        old.dirty = true;
    }
    if (body != nullptr) {
        BodyEntry& next = *bodyIndex_.at(body);
        const auto at = std::find_if(next.attached.begin(), next.attached.end(),
                                     [&c](const Collider* o) { return o->contactId_ > c.contactId_; });
        next.attached.insert(at, &c);
        next.dirty = true;
        queue(next);
    }
    c.body_ = body;
    if (entry.standalone) {
        remove(*entry.standalone);
        entry.standalone.reset();
    }
    queue(entry);
}

void PhysicsWorld::addCollider(Collider& collider) {
    if (colliderIndex_.contains(&collider)) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    collider.contactId_ = nextColliderId_++;
    colliderIndex_[&collider] = entry.get();
    watch(*collider.node()).colliders.push_back(entry.get());
    attach(*entry, bodyAbove(collider));
    queue(*entry);
    colliders_.push_back(std::move(entry));
}

void PhysicsWorld::removeCollider(Collider& collider) {
    auto it = colliderIndex_.find(&collider);
    if (it == colliderIndex_.end()) return;
    ColliderEntry* entry = it->second;
    if (entry->standalone) remove(*entry->standalone);
    Rigidbody* body = collider.body_;
    const std::uint64_t id = collider.contactId_;
    if (body != nullptr) std::erase(bodyIndex_.at(body)->attached, &collider);
    if (entry->queued) std::erase(changedColliders_, entry);
    std::erase(watched_.at(collider.node()).colliders, entry);
    unwatchIfIdle(*collider.node());
    colliderIndex_.erase(it);
    std::erase_if(colliders_, [entry](const auto& e) { return e.get() == entry; });
    collider.contactId_ = 0;
    collider.body_ = nullptr;
    // The body must not keep a compound child whose collider is gone.
    if (body != nullptr) {
        BodyEntry& b = *bodyIndex_.at(body);
        if (b.actor) rebuildBody(b);
    }
    contacts_.endContactsOf(id);
}

void PhysicsWorld::addRigidbody(Rigidbody& body) {
    if (bodyIndex_.contains(&body)) return;
    auto entry = std::make_unique<BodyEntry>();
    entry->body = &body;
    body.registered_ = true;
    bodyIndex_[&body] = entry.get();
    watch(*body.node()).body = entry.get();
    queue(*entry);
    bodies_.push_back(std::move(entry));
    // The colliders below that moved with a body further up, or with none, move with this one.
    forEachColliderUnder(*body.node(), [this, &body](ColliderEntry& e) {
        if (bodyAbove(*e.collider) == &body) attach(e, &body);
    });
}

void PhysicsWorld::removeRigidbody(Rigidbody& body) {
    auto it = bodyIndex_.find(&body);
    if (it == bodyIndex_.end()) return;
    BodyEntry* entry = it->second;
    body.registered_ = false;
    // Its colliders move with the next body up, or become static.
    for (Collider* c : std::vector<Collider*>(entry->attached)) attach(*colliderIndex_.at(c), bodyAbove(*c));
    if (entry->actor) remove(*entry->actor);
    if (entry->queued) std::erase(movedBodies_, entry);
    watched_.at(body.node()).body = nullptr;
    unwatchIfIdle(*body.node());
    bodyIndex_.erase(it);
    std::erase_if(bodies_, [entry](const auto& b) { return b.get() == entry; });
}

void PhysicsWorld::insert(Actor& actor) {
    actor.object->setUserPointer(&actor);
    const int all = -1;
    if (auto* rb = btRigidBody::upcast(actor.object.get())) {
        bullet_->world.addRigidBody(rb, all, all);
    } else {
        bullet_->world.addCollisionObject(actor.object.get(), all, all);
    }
}

void PhysicsWorld::remove(Actor& actor) {
    if (auto* rb = btRigidBody::upcast(actor.object.get())) {
        bullet_->world.removeRigidBody(rb);
    } else {
        bullet_->world.removeCollisionObject(actor.object.get());
    }
}

void PhysicsWorld::rebuildStandalone(ColliderEntry& entry) {
    Collider& c = *entry.collider;
    if (entry.standalone) remove(*entry.standalone);
    auto actor = std::make_unique<Actor>();
    actor->members = {&c};
    actor->rigidbody = c.body_;
    actor->node = c.node();
    actor->layer = entry.built.layer;
    actor->trigger = entry.built.trigger;
    actor->shape = makeShape(entry.built.shape);
    actor->object = std::make_unique<btCollisionObject>();
    actor->object->setCollisionShape(actor->shape.get());
    actor->object->setFriction(entry.built.material.friction);
    int flags = actor->object->getCollisionFlags();
    flags |= c.body_ != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT
                                : btCollisionObject::CF_STATIC_OBJECT;
    if (entry.built.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    actor->object->setCollisionFlags(flags);
    // Moving parts stay awake; static ones sleep and are refreshed when they move.
    actor->object->forceActivationState(c.body_ != nullptr ? DISABLE_DEACTIVATION
                                                           : ISLAND_SLEEPING);
    actor->object->setWorldTransform(transformOf(entry.built.position, entry.built.rotation));
    entry.standalone = std::move(actor);
    insert(*entry.standalone);
}

void PhysicsWorld::rebuildBody(BodyEntry& entry) {
    Rigidbody& rb = *entry.body;
    Node& node = *rb.node();
    entry.dirty = false;
    if (entry.actor) remove(*entry.actor);
    auto actor = std::make_unique<Actor>();
    actor->rigidbody = &rb;
    actor->node = &node;
    actor->layer = node.layer();
    actor->dynamic = !rb.isKinematic;
    entry.membersBuilt.clear();
    entry.membersMoved = false;
    float ccdRadius = std::numeric_limits<float>::max();
    for (Collider* member : entry.attached) {
        Collider& c = *member;
        if (c.isTrigger) continue;
        const ColliderBuild build = memberBuild(c, node);
        ccdRadius = std::min(ccdRadius, build.shape.innerRadius());
        actor->members.push_back(&c);
        entry.membersBuilt.push_back(build);
    }
    const float mass = rb.isKinematic ? 0.0f : std::max(rb.mass, 1e-6f);
    btVector3 inertia(0, 0, 0);
    bool partsDiffer = false;
    if (actor->members.empty()) {
        // Moves under gravity and forces but touches nothing.
        actor->shape = std::make_unique<btEmptyShape>();
    } else if (entry.membersBuilt.size() == 1 && entry.membersBuilt[0].position == Vec3::zero() &&
               entry.membersBuilt[0].rotation == Quat::identity()) {
        // The shape itself, so that Bullet sweeps it.
        actor->shape = makeShape(entry.membersBuilt[0].shape);
    } else {
        auto compound = std::make_unique<btCompoundShape>();
        for (const ColliderBuild& build : entry.membersBuilt) {
            auto shape = makeShape(build.shape);
            compound->addChildShape(transformOf(build.position, build.rotation), shape.get());
            actor->childShapes.push_back(std::move(shape));
            partsDiffer = partsDiffer || !(build.material == entry.membersBuilt[0].material);
        }
        actor->compound = true;
        actor->shape = std::move(compound);
    }
    if (mass > 0 && !actor->members.empty()) actor->shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, actor->shape.get(), inertia);
    info.m_startWorldTransform = transformOf(node.position(), node.rotation());
    info.m_linearDamping = std::clamp(rb.drag, 0.0f, 1.0f);
    info.m_angularDamping = std::clamp(rb.angularDrag, 0.0f, 1.0f);
    auto body = std::make_unique<btRigidBody>(info);
    if (rb.isKinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
    } else if (!actor->members.empty()) {
        // A step longer than half the body's thinnest reach is swept with a sphere a little
        // smaller than that reach: it stops at what the body would pass through, and does not
        // catch on the surface the body slides along.
        body->setCcdMotionThreshold(ccdRadius * kCcdStepShare);
        body->setCcdSweptSphereRadius(ccdRadius * kSweptSphereShare);
        if (actor->compound) {
            actor->sweptSphere = std::make_unique<btSphereShape>(ccdRadius * kSweptSphereShare);
        }
    }
    if (!actor->members.empty()) body->setFriction(entry.membersBuilt[0].material.friction);
    if (partsDiffer) {
        body->setCollisionFlags(body->getCollisionFlags() |
                                btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    }
    body->setLinearVelocity(toBullet(rb.velocity_));
    body->setAngularVelocity(toBullet(rb.angularVelocity_));
    actor->object = std::move(body);
    entry.built = {rb.mass, rb.isKinematic, rb.useGravity, rb.drag, rb.angularDrag, node.layer()};
    entry.actor = std::move(actor);
    insert(*entry.actor);
    auto* inserted = btRigidBody::upcast(entry.actor->object.get());
    if (!rb.useGravity) {
        inserted->setFlags(inserted->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        inserted->setGravity(btVector3(0, 0, 0));
    }
    if (entry.actor->members.empty()) {
        inserted->getBroadphaseProxy()->m_collisionFilterMask = 0;
    }
    entry.wrote = false;
}

void PhysicsWorld::syncFromNodes() {
    // A body rebuilt here may queue its colliders again: they wait for the next pass.
    for (std::size_t i = 0; i < changedColliders_.size(); ++i) {
        ColliderEntry& e = *changedColliders_[i];
        e.queued = false;
        syncCollider(e);
    }
    changedColliders_.clear();
    for (std::size_t i = 0; i < movedBodies_.size(); ++i) {
        BodyEntry& b = *movedBodies_[i];
        b.queued = false;
        // A step boxes what it moves itself; a ray before it must see the body's new box.
        if (placeBody(b)) bullet_->world.updateSingleAabb(b.actor->object.get());
    }
    movedBodies_.clear();
}

void PhysicsWorld::syncCollider(ColliderEntry& e) {
    Collider& c = *e.collider;
    if (c.body_ != nullptr && !c.isTrigger) {
        BodyEntry& b = *bodyIndex_.at(c.body_);
        if (e.standalone) {
            remove(*e.standalone);
            e.standalone.reset();
            b.dirty = true;
        }
        b.membersMoved = true;
        queue(b);
        return;
    }
    Node& node = *c.node();
    ColliderBuild build;
    build.shape = c.shapeAt(node.lossyScale());
    build.position = c.worldCenter();
    build.rotation = node.rotation();
    build.trigger = c.isTrigger;
    build.layer = node.layer();
    build.material = c.material;
    if (e.standalone && build == e.built) return;
    const bool moved = e.standalone && build.shape == e.built.shape &&
                       build.trigger == e.built.trigger && build.layer == e.built.layer &&
                       build.material == e.built.material;
    e.built = build;
    if (!moved) {
        rebuildStandalone(e);
        return;
    }
    Actor& a = *e.standalone;
    a.object->setWorldTransform(transformOf(build.position, build.rotation));
    bullet_->world.updateSingleAabb(a.object.get());
}

bool PhysicsWorld::placeBody(BodyEntry& b) {
    Rigidbody& rb = *b.body;
    Node& node = *rb.node();
    const BodyBuild wanted{rb.mass, rb.isKinematic, rb.useGravity,
                           rb.drag, rb.angularDrag, node.layer()};
    bool dirty = b.dirty || !b.actor || wanted != b.built;
    if (!dirty && b.membersMoved) {
        std::size_t i = 0;
        for (Collider* c : b.actor->members) {
            if (!(memberBuild(*c, node) == b.membersBuilt[i++])) {
                dirty = true;
                break;
            }
        }
    }
    b.membersMoved = false;
    if (dirty) rebuildBody(b);
    auto* body = btRigidBody::upcast(b.actor->object.get());
    const Vec3 p = node.position();
    const Quat r = node.rotation();
    const btTransform placed = transformOf(p, r);
    if (rb.isKinematic) {
        if (placed == body->getWorldTransform()) return false;
        body->setWorldTransform(placed);
        return true;
    }
    if (b.wrote && p == b.writtenPosition && r == b.writtenRotation) return false;
    body->setWorldTransform(placed);
    body->setInterpolationWorldTransform(placed);
    body->activate(true);
    return true;
}

void PhysicsWorld::syncBodies() {
    for (auto& b : bodies_) {
        Rigidbody& rb = *b->body;
        if (rb.hasMoveTarget_) {
            rb.node()->setPosition(rb.moveTarget_);
            rb.hasMoveTarget_ = false;
        }
        placeBody(*b);
        if (!rb.isKinematic) {
            auto* body = btRigidBody::upcast(b->actor->object.get());
            const btVector3 v = toBullet(rb.velocity_);
            const btVector3 w = toBullet(rb.angularVelocity_);
            if (v != body->getLinearVelocity() || w != body->getAngularVelocity() ||
                rb.force_.sqrLength() > 0) {
                body->activate(true);
            }
            body->setLinearVelocity(v);
            body->setAngularVelocity(w);
            body->applyCentralForce(toBullet(rb.force_));
            b->actor->stepVelocity = rb.velocity_;
        }
        rb.force_ = Vec3::zero();
    }
}

void PhysicsWorld::step(float dt) {
    syncFromNodes();
    syncBodies();
    bullet_->world.stepSimulation(dt, 0, dt);
    writeBackBodies();
    gatherContacts();
}

void PhysicsWorld::writeBackBodies() {
    for (auto& b : bodies_) {
        Rigidbody& rb = *b->body;
        auto* body = btRigidBody::upcast(b->actor->object.get());
        if (rb.isKinematic) {
            b->actor->stepVelocity = fromBullet(body->getLinearVelocity());
            continue;
        }
        const btTransform& t = body->getWorldTransform();
        Node& node = *rb.node();
        node.setPosition(fromBullet(t.getOrigin()));
        node.setRotation(fromBullet(t.getRotation()));
        b->writtenPosition = node.position();
        b->writtenRotation = node.rotation();
        b->wrote = true;
        rb.velocity_ = fromBullet(body->getLinearVelocity());
        rb.angularVelocity_ = fromBullet(body->getAngularVelocity());
    }
}

void PhysicsWorld::gatherContacts() {
    std::vector<ContactTracker<ContactTraits3D>::Touch>& touches = touches_;
    touches.clear();
    btDispatcher& dispatcher = *bullet_->world.getDispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const Actor* a = Actor::of(manifold->getBody0());
        const Actor* b = Actor::of(manifold->getBody1());
        if (a == nullptr || b == nullptr) continue;
        const bool trigger = a->trigger || b->trigger;
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& pt = manifold->getContactPoint(i);
            if (pt.getDistance() > kContactOffset) continue;
            Collider* ca = a->member(pt.m_index0);
            Collider* cb = b->member(pt.m_index1);
            if (ca == nullptr || cb == nullptr) continue;
            std::size_t slot = 0;  // touching pairs are few: a search beats an index
            while (slot < touches.size() && (touches[slot].a != ca || touches[slot].b != cb)) ++slot;
            if (slot == touches.size()) {
                touches.push_back({ca, cb, trigger, b->stepVelocity - a->stepVelocity, {}});
            }
            if (trigger) continue;
            ContactPoint cp;
            // On the surface that was struck: the side that is not dynamic, if only one is.
            const btVector3 on = a->dynamic == b->dynamic
                                     ? (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f
                                 : a->dynamic ? pt.getPositionWorldOnB()
                                              : pt.getPositionWorldOnA();
            cp.point = fromBullet(on);
            cp.normal = fromBullet(pt.m_normalWorldOnB);
            cp.separation = pt.getDistance();
            touches[slot].points.push_back(cp);
        }
    }
    addCrossedTriggers(touches);
    contacts_.update(touches);
}

// A fast body meets the triggers its sweep crossed within the step (a portal thinner than one
// step), as touching for that step.
void PhysicsWorld::addCrossedTriggers(std::vector<ContactTracker<ContactTraits3D>::Touch>& touches) {
    for (auto& b : bodies_) {
        const Actor& actor = *b->actor;
        if (!actor.dynamic || actor.members.empty()) continue;
        Collider* self = actor.members[0];
        for (const Actor* crossedTrigger : actor.crossed) {
            Collider* trigger = crossedTrigger->member(0);
            const bool touching = std::any_of(touches.begin(), touches.end(), [&](const auto& t) {
                return (t.a == self && t.b == trigger) || (t.a == trigger && t.b == self);
            });
            if (!touching) {
                touches.push_back(
                    {self, trigger, true, crossedTrigger->stepVelocity - actor.stepVelocity, {}});
            }
        }
    }
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                           bool hitTriggers, RaycastHit& hit) {
    const float length = direction.length();
    if (!(length > 1e-12f) || !std::isfinite(length)) {
        Log::error("Physics::raycast: the direction must be a non-zero, finite vector");
        return false;
    }
    if (std::isnan(maxDistance) || maxDistance < 0) {
        Log::error("Physics::raycast: maxDistance must be 0 or more, or infinity");
        return false;
    }
    syncFromNodes();
    const float reach = std::min(maxDistance, kRayReach);
    const Vec3 dir = direction / length;
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + dir * reach);

    struct Callback : btCollisionWorld::RayResultCallback {
        std::uint32_t mask = 0;
        bool triggers = false;
        Collider* best = nullptr;
        btVector3 normal;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const Actor* a = Actor::of(static_cast<btCollisionObject*>(proxy->m_clientObject));
            if (a == nullptr || a->members.empty()) return false;
            return !a->trigger || triggers;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            const Actor* a = Actor::of(r.m_collisionObject);
            const int child =
                r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : 0;
            Collider* c = a != nullptr ? a->member(child) : nullptr;
            if (c == nullptr || (mask >> c->node()->layer() & 1u) == 0 ||
                r.m_hitFraction >= m_closestHitFraction) {
                return m_closestHitFraction;
            }
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            best = c;
            normal = normalInWorld
                         ? r.m_hitNormalLocal
                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return m_closestHitFraction;
        }
    } callback;
    callback.mask = layerMask;
    callback.triggers = hitTriggers;
    bullet_->world.rayTest(from, to, callback);
    if (callback.best == nullptr) return false;
    hit.distance = callback.m_closestHitFraction * reach;
    hit.point = origin + dir * hit.distance;
    hit.normal = fromBullet(callback.normal.normalized());
    hit.collider = callback.best;
    return true;
}

}  // namespace platform
