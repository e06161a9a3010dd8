#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/node.h"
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
// Static colliders settle into Bullet's static tree one by one, a few steps after they
// arrive, which leaves it lopsided, and every ray and sweep walks it: once this many have
// arrived and the arrivals paused for a few steps, the tree is rebuilt from the top.
constexpr int kRebalanceArrivals = 32;
constexpr int kRebalanceQuietSteps = 4;
constexpr int kBottomUpLeaves = 8;  // below this, Bullet's slower bottom-up build takes over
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
        struct Swept {
            btScalar reached;                 // of the way, before it meets something solid
            const btCollisionObject* struck;  // what it meets, if anything
        };
        // Sweeps the body's swept sphere from `from` to `to`, noting in its actor the triggers
        // crossed up to where it stops.
        Swept sweepBody(btRigidBody& body, const btTransform& from, const btTransform& to);
        void sweepSphere(const btSphereShape& sphere, const btTransform& from,
                         const btTransform& to, btCollisionWorld::ConvexResultCallback& sweep);
        btNodeStack sweepStack;  // kept for its room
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
    bool inWorld = false;
    // A body flying straight is moved by the world itself, a shape in the broadphase alone,
    // until it meets something; `stepped` says it has had a step in Bullet's world since it
    // came in, `touchedSolid` that the last step found it touching something solid.
    bool flying = false;
    bool stepped = false;
    bool touchedSolid = false;
    Vec3 stepVelocity;                  // over the last step, for the relative velocity of contacts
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
    const Rigidbody* body = nullptr;  // standalone: the body it follows, if any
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

struct PhysicsTraits3D::ColliderState {
    std::unique_ptr<PhysicsWorld::Actor> standalone;  // out of Bullet while a body's member
    ColliderBuild built;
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

struct PhysicsTraits3D::BodyState {
    std::unique_ptr<PhysicsWorld::Actor> actor;
    BodyBuild built;
    std::vector<ColliderBuild> membersBuilt;
    bool dirty = true;     // rebuilt at the next look, whatever it describes
    Vec3 writtenPosition;  // what the last step left on the node
    Quat writtenRotation;
    btTransform bulletTransform;  // what Bullet held then
    bool wrote = false;
};

template class WorldBookkeeping<PhysicsWorld, PhysicsTraits3D>;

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
        : ClosestConvexResultCallback(from, to),
          me(&body),
          mover(Actor::of(&body)),
          dispatcher(d),
          pairs(p),
          layers(l) {}

    btRigidBody* me;
    const Actor* mover;
    btDispatcher& dispatcher;
    btOverlappingPairCache& pairs;
    const LayerCollisionMatrix& layers;
    btScalar allowedPenetration = 0;
    std::vector<std::pair<const Actor*, btScalar>>* triggers =
        nullptr;  // reused, cleared by the caller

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
        if (overlapFilter != nullptr &&
            !overlapFilter->needBroadphaseCollision(proxy, me->getBroadphaseHandle()))
            return false;
        // A flyer stands in the broadphase as a kinematic shape, but meets what it flies
        // into as the dynamic body it turns back into.
        if (mover != nullptr && mover->flying)
            return dispatcher.needsCollision(me, other) && other->hasContactResponse();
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
        if (r.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration)
            return 1;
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
        const btScalar motion =
            (predicted.getOrigin() - body->getWorldTransform().getOrigin()).length2();
        const btScalar threshold = body->getCcdSquareMotionThreshold();
        if (getDispatchInfo().m_useContinuous && threshold > 0 && threshold < motion &&
            body->getCollisionShape()->isConvex()) {
            btTransform to = predicted;
            to.setBasis(body->getWorldTransform().getBasis());
            const btScalar reached = sweepBody(*body, body->getWorldTransform(), to).reached;
            if (reached < 1) {
                body->setHitFraction(reached);
                body->predictIntegratedTransform(dt * reached, predicted);
                body->setHitFraction(0);
            }
        }
        body->proceedToTransform(predicted);
    }
}

PhysicsWorld::Bullet::SweptWorld::Swept PhysicsWorld::Bullet::SweptWorld::sweepBody(
    btRigidBody& body, const btTransform& from, const btTransform& to) {
    ++gNumClampedCcdMotions;
    Sweep sweep(body, from.getOrigin(), to.getOrigin(), *getDispatcher(),
                *getBroadphase()->getOverlappingPairCache(), *layers);
    sweep.allowedPenetration = getDispatchInfo().m_allowedCcdPenetration;
    triggersMet.clear();
    sweep.triggers = &triggersMet;
    sweep.m_collisionFilterGroup = body.getBroadphaseProxy()->m_collisionFilterGroup;
    sweep.m_collisionFilterMask = body.getBroadphaseProxy()->m_collisionFilterMask;
    const btSphereShape sphere(body.getCcdSweptSphereRadius());
    sweepSphere(sphere, from, to, sweep);
    const bool cut = sweep.hasHit() && sweep.m_closestHitFraction < 1;
    const Swept swept{cut ? sweep.m_closestHitFraction : 1,
                      cut ? sweep.m_hitCollisionObject : nullptr};
    if (Actor* actor = Actor::of(&body)) {
        for (const auto& [trigger, at] : triggersMet) {
            if (at <= swept.reached && std::find(actor->crossed.begin(), actor->crossed.end(),
                                                 trigger) == actor->crossed.end()) {
                actor->crossed.push_back(trigger);
            }
        }
    }
    return swept;
}

// Bullet's convexSweepTest walks the broadphase as a ray inside the shape's box; for a sphere
// the box around the whole sweep holds the same candidates and is much cheaper to test.
void PhysicsWorld::Bullet::SweptWorld::sweepSphere(const btSphereShape& sphere,
                                                   const btTransform& from, const btTransform& to,
                                                   btCollisionWorld::ConvexResultCallback& sweep) {
    struct Candidates : btDbvt::ICollide {
        const btSphereShape* sphere = nullptr;
        const btTransform* from = nullptr;
        const btTransform* to = nullptr;
        btCollisionWorld::ConvexResultCallback* sweep = nullptr;
        void Process(const btDbvtNode* leaf) override {
            auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
            if (sweep->m_closestHitFraction == 0 || !sweep->needsCollision(proxy)) return;
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            objectQuerySingle(sphere, *from, *to, object, object->getCollisionShape(),
                              object->getWorldTransform(), *sweep, 0);
        }
    } candidates;
    candidates.sphere = &sphere;
    candidates.from = &from;
    candidates.to = &to;
    candidates.sweep = &sweep;
    btVector3 low;
    btVector3 high;
    btVector3 lowAtEnd;
    btVector3 highAtEnd;
    sphere.getAabb(from, low, high);
    sphere.getAabb(to, lowAtEnd, highAtEnd);
    low.setMin(lowAtEnd);
    high.setMax(highAtEnd);
    const btDbvtVolume swept = btDbvtVolume::FromMM(low, high);
    for (btDbvt& tree : static_cast<btDbvtBroadphase*>(getBroadphase())->m_sets) {
        tree.collideTVNoStackAlloc(tree.m_root, swept, sweepStack, candidates);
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
bool combinePartFrictions(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                          int index0, const btCollisionObjectWrapper* w1, int, int index1) {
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

PhysicsWorld::PhysicsWorld() : WorldBookkeeping(*this), bullet_(std::make_unique<Bullet>()) {
    // Bullet's profiler reads the clock at every stage of every step; nothing reads its figures.
    btSetCustomEnterProfileZoneFunc([](const char*) {});
    btSetCustomLeaveProfileZoneFunc([] {});
    bullet_->filter.world = this;
    bullet_->world.layers = &layers_;
    bullet_->world.getPairCache()->setOverlapFilterCallback(&bullet_->filter);
    bullet_->world.setGravity(toBullet(gravity_));
    // Static colliders sleep; only those that are moved update their boxes.
    bullet_->world.setForceUpdateAllAabbs(false);
    // Many moving triggers: one tree-against-tree pass per step beats one query per mover.
    bullet_->broadphase.m_deferedcollide = true;
    gContactAddedCallback = combinePartFrictions;
    // A race's racers, bullets, targets and zones, with the four points a pair of convex
    // shapes keeps.
    contacts_.reserve(128, 4);
}

PhysicsWorld::~PhysicsWorld() {
    for (const auto& e : registry_.colliders()) takeOut(e->standalone.get());
    for (const auto& b : registry_.bodies()) takeOut(b->actor.get());
}

void PhysicsWorld::setGravity(Vec3 g) {
    gravity_ = g;
    bullet_->world.setGravity(toBullet(g));
    for (const auto& b : registry_.bodies()) b->dirty = true;
    registry_.queueAllBodies();
}

void PhysicsWorld::refilter() {
    for (const auto& e : registry_.colliders()) {
        if (e->standalone && e->standalone->inWorld) rebuildStandalone(*e);
    }
    for (const auto& b : registry_.bodies()) b->dirty = true;
    registry_.queueAllBodies();
}

// Kept for the component's return; a body drops a member that left before the next step or
// query.
void PhysicsWorld::release(ColliderEntry& entry) { takeOut(entry.standalone.get()); }
void PhysicsWorld::release(BodyEntry& entry) { takeOut(entry.actor.get()); }

void PhysicsWorld::rebalanceStaticTree() {
    if (staticArrivals_ < kRebalanceArrivals || ++quietSteps_ < kRebalanceQuietSteps) return;
    bullet_->broadphase.m_sets[1].optimizeTopDown(kBottomUpLeaves);
    staticArrivals_ = 0;
}

// A collider without a body of its own lives in the broadphase alone, out of the world's
// list of objects, which Bullet walks whole at every step: standing still, it costs nothing
// there. Rays, sweeps and pairs all start from the broadphase, and the world moves its box
// whenever its node moves.
void PhysicsWorld::insert(Actor& actor) {
    btCollisionObject& object = *actor.object;
    object.setUserPointer(&actor);
    actor.inWorld = true;
    const int all = -1;
    if (auto* rb = btRigidBody::upcast(&object)) {
        bullet_->world.addRigidBody(rb, all, all);
        return;
    }
    if (actor.rigidbody == nullptr) {
        ++staticArrivals_;
        quietSteps_ = 0;
    }
    addProxy(object);
}

void PhysicsWorld::addProxy(btCollisionObject& object) {
    const int all = -1;
    btVector3 low;
    btVector3 high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    object.setBroadphaseHandle(
        bullet_->broadphase.createProxy(low, high, object.getCollisionShape()->getShapeType(),
                                        &object, all, all, &bullet_->dispatcher));
}

void PhysicsWorld::takeOut(Actor* actor) {
    if (actor == nullptr || !actor->inWorld) return;
    actor->inWorld = false;
    btCollisionObject& object = *actor->object;
    if (auto* rb = btRigidBody::upcast(&object); rb != nullptr && !actor->flying) {
        bullet_->world.removeRigidBody(rb);
        return;
    }
    removeProxy(object);
    if (actor->flying) endFlight(*actor);
}

void PhysicsWorld::removeProxy(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    bullet_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &bullet_->dispatcher);
    bullet_->broadphase.destroyProxy(proxy, &bullet_->dispatcher);
    object.setBroadphaseHandle(nullptr);
}

void PhysicsWorld::rebuildStandalone(ColliderEntry& entry) {
    Collider& c = *entry.collider;
    takeOut(entry.standalone.get());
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
    takeOut(entry.actor.get());
    auto actor = std::make_unique<Actor>();
    actor->rigidbody = &rb;
    actor->node = &node;
    actor->layer = node.layer();
    actor->dynamic = !rb.isKinematic;
    entry.membersBuilt.clear();
    float ccdRadius = std::numeric_limits<float>::max();
    for (const ColliderEntry* member : entry.attached) {
        Collider& c = *member->collider;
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
    // A ball turns alike about every axis: it has no gyroscopic torque to solve for.
    if (actor->shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    }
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
    registry_.takeChangedColliders([this](ColliderEntry& e) { syncCollider(e); });
    registry_.takeMovedBodies([this](BodyEntry& b) {
        // A step boxes what it moves itself; a ray before it must see the body's new box.
        if (placeBody(b)) bullet_->world.updateSingleAabb(b.actor->object.get());
    });
}

void PhysicsWorld::syncCollider(ColliderEntry& e) {
    Collider& c = *e.collider;
    if (e.body != nullptr && !c.isTrigger) {
        takeOut(e.standalone.get());
        e.body->membersChanged = true;
        registry_.queue(*e.body);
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
    build.body = c.body_;
    if (!e.standalone || !(build.shape == e.built.shape && build.trigger == e.built.trigger &&
                           build.layer == e.built.layer && build.material == e.built.material &&
                           build.body == e.built.body)) {
        e.built = build;
        rebuildStandalone(e);
        return;
    }
    Actor& a = *e.standalone;
    const bool moved = !(build == e.built);
    e.built = build;
    if (moved) a.object->setWorldTransform(transformOf(build.position, build.rotation));
    if (!a.inWorld) {
        insert(a);
    } else if (moved) {
        bullet_->world.updateSingleAabb(a.object.get());
    }
}

bool PhysicsWorld::membersMatch(const BodyEntry& b) const {
    const Node& node = *b.body->node();
    const std::vector<Collider*>& members = b.actor->members;
    std::size_t i = 0;
    for (const ColliderEntry* e : b.attached) {
        const Collider& c = *e->collider;
        if (c.isTrigger) continue;
        if (i == members.size() || members[i] != &c ||
            !(memberBuild(c, node) == b.membersBuilt[i])) {
            return false;
        }
        ++i;
    }
    return i == members.size();
}

bool PhysicsWorld::placeBody(BodyEntry& b) {
    Rigidbody& rb = *b.body;
    Node& node = *rb.node();
    const BodyBuild wanted{rb.mass, rb.isKinematic, rb.useGravity,
                           rb.drag, rb.angularDrag, node.layer()};
    const bool rebuild =
        b.dirty || !b.actor || wanted != b.built || (b.membersChanged && !membersMatch(b));
    b.membersChanged = false;
    if (rebuild) {
        rebuildBody(b);
    } else if (!b.actor->inWorld) {
        reinsertBody(b);
    }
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

void PhysicsWorld::reinsertBody(BodyEntry& b) {
    Rigidbody& rb = *b.body;
    bringIn(*b.actor, transformOf(rb.node()->position(), rb.node()->rotation()));
    if (b.actor->members.empty()) {
        btRigidBody::upcast(b.actor->object.get())->getBroadphaseProxy()->m_collisionFilterMask = 0;
    }
    b.wrote = false;
}

void PhysicsWorld::bringIn(Actor& actor, const btTransform& placed) {
    const Rigidbody& rb = *actor.rigidbody;
    auto* body = btRigidBody::upcast(actor.object.get());
    body->setWorldTransform(placed);
    body->setInterpolationWorldTransform(placed);
    body->updateInertiaTensor();  // for the turn it now stands at
    body->setLinearVelocity(toBullet(rb.velocity_));
    body->setAngularVelocity(toBullet(rb.angularVelocity_));
    body->setInterpolationLinearVelocity(toBullet(rb.velocity_));
    body->setInterpolationAngularVelocity(toBullet(rb.angularVelocity_));
    body->clearForces();
    body->setHitFraction(1);
    body->setDeactivationTime(0);
    if (!rb.isKinematic) body->forceActivationState(ACTIVE_TAG);
    insert(actor);
}

bool PhysicsWorld::fliesStraight(const BodyEntry& b) const {
    const Rigidbody& rb = *b.body;
    const Actor& a = *b.actor;
    const bool ball =
        a.members.size() == 1 && !a.compound && a.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const bool unpushed = !rb.useGravity && rb.drag == 0 && rb.force_ == Vec3::zero();
    const bool moving = rb.velocity_ != Vec3::zero() && rb.angularVelocity_ == Vec3::zero();
    // A body takes off after a step in Bullet's world, which finds what it stands in.
    return a.inWorld && a.dynamic && ball && unpushed && moving && (a.flying || a.stepped) &&
           !a.touchedSolid;
}

void PhysicsWorld::takeOff(Actor& actor) {
    auto* body = btRigidBody::upcast(actor.object.get());
    bullet_->world.removeRigidBody(body);
    // Kinematic for Bullet: it pushes nothing and joins no island while the world moves it.
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->forceActivationState(DISABLE_DEACTIVATION);
    actor.flying = true;
    addProxy(*body);
}

void PhysicsWorld::endFlight(Actor& actor) {
    btCollisionObject& object = *actor.object;
    object.setCollisionFlags(object.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    object.forceActivationState(ACTIVE_TAG);
    actor.flying = false;
    actor.stepped = false;
}

void PhysicsWorld::land(Actor& actor, const btTransform& at) {
    removeProxy(*actor.object);
    endFlight(actor);
    bringIn(actor, at);
}

void PhysicsWorld::syncBodies() {
    for (BodyEntry* b : registry_.liveBodies()) {
        Rigidbody& rb = *b->body;
        if (rb.hasMoveTarget_) {
            rb.node()->setPosition(rb.moveTarget_);
            rb.hasMoveTarget_ = false;
        }
        placeBody(*b);
        if (!rb.isKinematic) {
            Actor& actor = *b->actor;
            auto* body = btRigidBody::upcast(actor.object.get());
            // Before the step's velocities and forces, which a landing body must keep.
            const bool straight = fliesStraight(*b);
            if (actor.flying && !straight) {
                land(actor, body->getWorldTransform());
            } else if (!actor.flying && straight) {
                takeOff(actor);
            }
            const btVector3 v = toBullet(rb.velocity_);
            const btVector3 w = toBullet(rb.angularVelocity_);
            if (v != body->getLinearVelocity() || w != body->getAngularVelocity() ||
                rb.force_.sqrLength() > 0) {
                body->activate(true);
            }
            body->setLinearVelocity(v);
            body->setAngularVelocity(w);
            body->applyCentralForce(toBullet(rb.force_));
            actor.stepVelocity = rb.velocity_;
        }
        rb.force_ = Vec3::zero();
    }
}

// Where Bullet would sweep a fast body and move it, the world sweeps and moves a flyer; one
// that meets something solid stops short of it, as a swept body does, and is Bullet's again,
// and so is a flyer it meets.
void PhysicsWorld::fly(float dt) {
    for (BodyEntry* b : registry_.liveBodies()) {
        Actor& actor = *b->actor;
        if (!actor.flying) {
            // Bullet's world has just stepped it.
            if (actor.inWorld) actor.stepped = true;
            continue;
        }
        auto* body = btRigidBody::upcast(actor.object.get());
        actor.crossed.clear();
        const btTransform from = body->getWorldTransform();
        // As Bullet integrates a body that flies straight, so that a flight ends where its
        // would have.
        const btVector3 velocity = toBullet(b->body->velocity_);
        btTransform to = from;
        to.setOrigin(from.getOrigin() + velocity * dt);
        const Bullet::SweptWorld::Swept swept = bullet_->world.sweepBody(*body, from, to);
        btTransform at = to;
        if (swept.reached < 1) at.setOrigin(from.getOrigin() + velocity * (dt * swept.reached));
        body->setWorldTransform(at);
        body->setInterpolationWorldTransform(at);
        if (swept.struck == nullptr) {
            bullet_->world.updateSingleAabb(body);
            continue;
        }
        land(actor, at);
        const Actor* struck = Actor::of(swept.struck);
        if (struck != nullptr && struck->flying) {
            Actor& other = const_cast<Actor&>(*struck);
            land(other, other.object->getWorldTransform());
        }
    }
}

void PhysicsWorld::step(float dt) {
    syncFromNodes();
    syncBodies();
    rebalanceStaticTree();
    bullet_->world.stepSimulation(dt, 0, dt);
    fly(dt);
    writeBackBodies();
    gatherContacts();
}

void PhysicsWorld::writeBackBodies() {
    for (BodyEntry* b : registry_.liveBodies()) {
        Rigidbody& rb = *b->body;
        Actor& actor = *b->actor;
        auto* body = btRigidBody::upcast(actor.object.get());
        if (rb.isKinematic) {
            actor.stepVelocity = fromBullet(body->getLinearVelocity());
            continue;
        }
        const btTransform& t = body->getWorldTransform();
        Node& node = *rb.node();
        // Only what Bullet changed is written, so a resting or unturning body moves no node,
        // queues nothing and needs no turn worked out of its matrix.
        const bool untouched = b->wrote && node.position() == b->writtenPosition &&
                               node.rotation() == b->writtenRotation;
        const bool moved = !(untouched && t.getOrigin() == b->bulletTransform.getOrigin());
        const bool turned = !(untouched && t.getBasis() == b->bulletTransform.getBasis());
        if (moved || turned) {
            registry_.writeBody(*b, [&] {
                if (moved) node.setPosition(fromBullet(t.getOrigin()));
                if (turned) node.setRotation(fromBullet(t.getRotation()));
            });
            b->writtenPosition = node.position();
            b->writtenRotation = node.rotation();
        }
        b->bulletTransform = t;
        b->wrote = true;
        if (actor.flying) continue;  // it keeps the velocity it flies with
        rb.velocity_ = fromBullet(body->getLinearVelocity());
        rb.angularVelocity_ = fromBullet(body->getAngularVelocity());
    }
}

void PhysicsWorld::gatherContacts() {
    contacts_.beginStep();
    for (BodyEntry* b : registry_.liveBodies()) b->actor->touchedSolid = false;
    btDispatcher& dispatcher = *bullet_->world.getDispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        Actor* a = Actor::of(manifold->getBody0());
        Actor* b = Actor::of(manifold->getBody1());
        if (a == nullptr || b == nullptr) continue;
        const bool trigger = a->trigger || b->trigger;
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& pt = manifold->getContactPoint(i);
            if (pt.getDistance() > kContactOffset) continue;
            Collider* ca = a->member(pt.m_index0);
            Collider* cb = b->member(pt.m_index1);
            if (ca == nullptr || cb == nullptr) continue;
            auto& touch = contacts_.touch(ca, cb, trigger, b->stepVelocity - a->stepVelocity);
            if (trigger) continue;
            a->touchedSolid = b->touchedSolid = true;
            ContactPoint cp;
            // On the surface that was struck: the side that is not dynamic, if only one is.
            const btVector3 on = a->dynamic == b->dynamic
                                     ? (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f
                                 : a->dynamic ? pt.getPositionWorldOnB()
                                              : pt.getPositionWorldOnA();
            cp.point = fromBullet(on);
            cp.normal = fromBullet(pt.m_normalWorldOnB);
            cp.separation = pt.getDistance();
            touch.points.push_back(cp);
        }
    }
    addCrossedTriggers();
    contacts_.update();
}

// A fast body meets the triggers its sweep crossed within the step (a portal thinner than one
// step), as touching for that step.
void PhysicsWorld::addCrossedTriggers() {
    for (const BodyEntry* b : registry_.liveBodies()) {
        const Actor& actor = *b->actor;
        if (!actor.dynamic || actor.members.empty()) continue;
        Collider* self = actor.members[0];
        for (const Actor* crossedTrigger : actor.crossed) {
            Collider* trigger = crossedTrigger->member(0);
            if (!contacts_.touching(self, trigger)) {
                contacts_.touch(self, trigger, true,
                                crossedTrigger->stepVelocity - actor.stepVelocity);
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
