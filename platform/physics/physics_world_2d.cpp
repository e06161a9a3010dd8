#include "platform/physics/physics_world_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/node.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/fixture_contact_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace platform {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 toBox2D(Vec2 v) { return {v.x, v.y}; }
Vec2 fromBox2D(const b2Vec2& v) { return {v.x, v.y}; }
Vec2 planar(Vec3 v) { return {v.x, v.y}; }
// Turn about +Z in radians; nodes of the 2D world turn about that axis only.
float angleAbout(Quat q) { return 2.0f * std::atan2(q.z, q.w); }

b2BodyType typeOf(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_staticBody;
}

// What a fixture was built from; a change rebuilds it.
struct FixtureBuild {
    ColliderShape2D shape;
    Vec2 position;  // in the frame of the body's node, unscaled
    float angle = 0;
    bool trigger = false;
    bool operator==(const FixtureBuild&) const = default;
};

Collider2D* colliderOf(b2Fixture& f) {
    return reinterpret_cast<Collider2D*>(f.GetUserData().pointer);
}

void appendPoints(std::vector<ContactPoint2D>& out, const b2WorldManifold& manifold, int count) {
    for (int i = 0; i < count; ++i) {
        ContactPoint2D cp;
        cp.point = fromBox2D(manifold.points[i]);
        // Box2D's normal runs from A to B; A is told the one that points at it.
        cp.normal = fromBox2D(-manifold.normal);
        cp.separation = manifold.separations[i];
        out.push_back(cp);
    }
}

class FixtureQuery : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
};

}  // namespace

struct PhysicsWorld2D::ColliderEntry {
    Collider2D* collider = nullptr;
    b2Body* ownBody = nullptr;  // static body of a collider without a Rigidbody2D
    b2Fixture* fixture = nullptr;
    FixtureBuild built;
    Vec2 placedPosition;  // of ownBody
    float placedAngle = 0;
};

struct PhysicsWorld2D::BodyEntry {
    Rigidbody2D* body = nullptr;
    b2Body* b2 = nullptr;
    RigidbodyType2D builtType = RigidbodyType2D::Dynamic;
    float builtMass = 0;
    Vec2 placedPosition;  // what the world last left on, or took from, the node
    float placedAngle = 0;
    Vec2 stepVelocity;
};

PhysicsWorld2D::PhysicsWorld2D() : world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    world_->SetGravity(toBox2D(gravity_));
}

PhysicsWorld2D::~PhysicsWorld2D() {
    for (auto& e : colliders_) {
        e->collider->contactId_ = 0;
        e->collider->body_ = nullptr;
    }
    for (auto& b : bodies_) b->body->registered_ = false;
}

void PhysicsWorld2D::setGravity(Vec2 g) {
    gravity_ = g;
    world_->SetGravity(toBox2D(g));
}

void PhysicsWorld2D::addCollider(Collider2D& collider) {
    if (colliderIndex_.contains(&collider)) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    collider.contactId_ = nextColliderId_++;
    colliderIndex_[&collider] = entry.get();
    colliders_.push_back(std::move(entry));
    attachmentsDirty_ = true;
}

void PhysicsWorld2D::removeCollider(Collider2D& collider) {
    auto it = colliderIndex_.find(&collider);
    if (it == colliderIndex_.end()) return;
    ColliderEntry* entry = it->second;
    dropFixture(*entry);
    if (Rigidbody2D* rb = collider.body_) applyMass(*bodyIndex_.at(rb));
    const std::uint64_t id = collider.contactId_;
    colliderIndex_.erase(it);
    std::erase_if(colliders_, [entry](const auto& e) { return e.get() == entry; });
    collider.contactId_ = 0;
    collider.body_ = nullptr;
    contacts_.endContactsOf(id);
}

void PhysicsWorld2D::addRigidbody(Rigidbody2D& body) {
    if (bodyIndex_.contains(&body)) return;
    auto entry = std::make_unique<BodyEntry>();
    entry->body = &body;
    body.registered_ = true;
    bodyIndex_[&body] = entry.get();
    bodies_.push_back(std::move(entry));
    attachmentsDirty_ = true;
}

void PhysicsWorld2D::removeRigidbody(Rigidbody2D& body) {
    auto it = bodyIndex_.find(&body);
    if (it == bodyIndex_.end()) return;
    BodyEntry* entry = it->second;
    for (auto& e : colliders_) {
        if (e->collider->body_ != &body) continue;
        dropFixture(*e);
        e->collider->body_ = nullptr;
    }
    if (entry->b2 != nullptr) world_->DestroyBody(entry->b2);
    bodyIndex_.erase(it);
    std::erase_if(bodies_, [entry](const auto& b) { return b.get() == entry; });
    body.registered_ = false;
    attachmentsDirty_ = true;
}

void PhysicsWorld2D::dropFixture(ColliderEntry& entry) {
    if (entry.ownBody != nullptr) {
        world_->DestroyBody(entry.ownBody);  // takes its fixture along
    } else if (entry.fixture != nullptr) {
        entry.fixture->GetBody()->DestroyFixture(entry.fixture);
    }
    entry.ownBody = nullptr;
    entry.fixture = nullptr;
}

void PhysicsWorld2D::reattachAll() {
    attachmentsDirty_ = false;
    for (auto& e : colliders_) {
        Collider2D& c = *e->collider;
        Rigidbody2D* found = nullptr;
        for (Node* n = c.node(); n != nullptr && found == nullptr; n = n->parent()) {
            for (Component* comp : n->components()) {
                auto* rb = dynamic_cast<Rigidbody2D*>(comp);
                if (rb != nullptr && rb->registered_) {
                    found = rb;
                    break;
                }
            }
        }
        if (found == c.body_) continue;
        dropFixture(*e);
        if (c.body_ != nullptr) applyMass(*bodyIndex_.at(c.body_));
        c.body_ = found;
    }
}

// Box2D derives mass from density; scale it so the body weighs what the component says.
void PhysicsWorld2D::applyMass(BodyEntry& entry) {
    if (entry.b2 == nullptr || entry.b2->GetType() != b2_dynamicBody) return;
    entry.b2->ResetMassData();
    b2MassData data;
    entry.b2->GetMassData(&data);
    const float mass = std::max(entry.body->mass, 1e-6f);
    data.I = data.mass > 0 ? data.I * mass / data.mass : 1.0f;
    data.mass = mass;
    data.center = b2Vec2(0, 0);
    entry.b2->SetMassData(&data);
    entry.builtMass = entry.body->mass;
}

void PhysicsWorld2D::syncBody(BodyEntry& entry) {
    Rigidbody2D& rb = *entry.body;
    Node& node = *rb.node();
    const Vec2 p = planar(node.position());
    const float angle = angleAbout(node.rotation());
    if (entry.b2 != nullptr && entry.builtType != rb.bodyType) {
        for (auto& e : colliders_) {
            if (e->collider->body_ == &rb) dropFixture(*e);
        }
        world_->DestroyBody(entry.b2);
        entry.b2 = nullptr;
    }
    if (entry.b2 == nullptr) {
        b2BodyDef def;
        def.type = typeOf(rb.bodyType);
        def.position = toBox2D(p);
        def.angle = angle;
        def.bullet = rb.bodyType == RigidbodyType2D::Dynamic;
        entry.b2 = world_->CreateBody(&def);
        entry.builtType = rb.bodyType;
        entry.placedPosition = p;
        entry.placedAngle = angle;
    }
    b2Body& body = *entry.b2;
    if (!(p == entry.placedPosition) || angle != entry.placedAngle) {
        body.SetTransform(toBox2D(p), angle);
        entry.placedPosition = p;
        entry.placedAngle = angle;
    }
    body.SetGravityScale(rb.gravityScale);
    if (rb.bodyType == RigidbodyType2D::Dynamic) {
        body.SetLinearVelocity(toBox2D(rb.velocity_));
        body.SetAngularVelocity(rb.angularVelocity_ * kDegToRad);
        if (rb.force_.x != 0 || rb.force_.y != 0) body.ApplyForceToCenter(toBox2D(rb.force_), true);
    } else if (rb.bodyType == RigidbodyType2D::Kinematic) {
        body.SetLinearVelocity(b2Vec2(0, 0));
    }
    entry.stepVelocity = rb.velocity_;
    rb.force_ = Vec2{};
}

void PhysicsWorld2D::syncCollider(ColliderEntry& entry) {
    Collider2D& c = *entry.collider;
    Node& node = *c.node();
    const Vec3 scale3 = node.lossyScale();
    FixtureBuild build;
    build.shape = c.shapeAt({scale3.x, scale3.y});
    build.trigger = c.isTrigger;
    // A collider without a Rigidbody2D rides on a static body of its own at its node.
    Node* top = c.body_ != nullptr ? c.body_->node() : &node;
    Vec3 p{c.offset.x, c.offset.y, 0};
    Quat r = Quat::identity();
    for (const Node* n = &node; n != top; n = n->parent()) {
        p = n->localPosition() + n->localRotation() * scale(n->localScale(), p);
        r = n->localRotation() * r;
    }
    build.position = planar(scale(top->lossyScale(), p));
    build.angle = angleAbout(r);
    if (entry.fixture != nullptr && build == entry.built) {
        if (entry.ownBody != nullptr) {
            const Vec2 at = planar(node.position());
            const float angle = angleAbout(node.rotation());
            if (!(at == entry.placedPosition) || angle != entry.placedAngle) {
                entry.ownBody->SetTransform(toBox2D(at), angle);
                entry.placedPosition = at;
                entry.placedAngle = angle;
            }
        }
        return;
    }
    dropFixture(entry);
    b2Body* body = nullptr;
    if (c.body_ != nullptr) {
        body = bodyIndex_.at(c.body_)->b2;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        entry.placedPosition = planar(node.position());
        entry.placedAngle = angleAbout(node.rotation());
        def.position = toBox2D(entry.placedPosition);
        def.angle = entry.placedAngle;
        entry.ownBody = world_->CreateBody(&def);
        body = entry.ownBody;
    }
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (build.shape.kind == ColliderShape2D::Kind::Box) {
        box.SetAsBox(std::max(build.shape.halfExtents.x, b2_linearSlop),
                     std::max(build.shape.halfExtents.y, b2_linearSlop), toBox2D(build.position),
                     build.angle);
        def.shape = &box;
    } else {
        circle.m_p = toBox2D(build.position);
        circle.m_radius = build.shape.radius;
        def.shape = &circle;
    }
    def.isSensor = build.trigger;
    def.density = 1;
    def.friction = 0.4f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    entry.fixture = body->CreateFixture(&def);
    entry.built = build;
    if (c.body_ != nullptr) applyMass(*bodyIndex_.at(c.body_));
}

void PhysicsWorld2D::syncFromNodes() {
    if (attachmentsDirty_) reattachAll();
    fullKinematicBodies_.clear();
    for (auto& b : bodies_) {
        syncBody(*b);
        if (b->body->mass != b->builtMass) applyMass(*b);
        const Rigidbody2D& rb = *b->body;
        if (rb.bodyType == RigidbodyType2D::Kinematic && rb.useFullKinematicContacts) {
            fullKinematicBodies_.push_back(b->b2);
        }
    }
    for (auto& e : colliders_) syncCollider(*e);
}

void PhysicsWorld2D::step(float dt) {
    syncFromNodes();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    writeBackBodies();
    gatherContacts();
}

void PhysicsWorld2D::writeBackBodies() {
    for (auto& b : bodies_) {
        Rigidbody2D& rb = *b->body;
        if (rb.bodyType != RigidbodyType2D::Dynamic) continue;
        Node& node = *rb.node();
        const b2Vec2 p = b->b2->GetPosition();
        const Vec3 old = node.position();
        node.setPosition({p.x, p.y, old.z});
        node.setRotation(Quat::angleAxis(b->b2->GetAngle() * kRadToDeg, Vec3::forward()));
        b->placedPosition = planar(node.position());
        b->placedAngle = angleAbout(node.rotation());
        rb.velocity_ = fromBox2D(b->b2->GetLinearVelocity());
        rb.angularVelocity_ = b->b2->GetAngularVelocity() * kRadToDeg;
    }
}

Vec2 PhysicsWorld2D::stepVelocityOf(const Collider2D& c) const {
    return c.body_ != nullptr ? bodyIndex_.at(c.body_)->stepVelocity : Vec2{};
}

void PhysicsWorld2D::gatherContacts() {
    using Touch = ContactTracker<ContactTraits2D>::Touch;
    std::vector<Touch> touches;
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> index;
    for (b2Contact* contact = world_->GetContactList(); contact != nullptr;
         contact = contact->GetNext()) {
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* a = colliderOf(*fa);
        Collider2D* b = colliderOf(*fb);
        if (a == nullptr || b == nullptr) continue;
        const bool trigger = fa->IsSensor() || fb->IsSensor();
        auto [slot, fresh] = index.try_emplace({a->contactId_, b->contactId_}, touches.size());
        if (fresh) touches.push_back({a, b, trigger, stepVelocityOf(*b) - stepVelocityOf(*a), {}});
        if (trigger) continue;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        appendPoints(touches[slot->second].points, manifold, contact->GetManifold()->pointCount);
    }
    if (!fullKinematicBodies_.empty()) gatherKinematicContacts(touches);
    contacts_.update(touches);
}

// Box2D keeps no contacts between a kinematic body and a static or kinematic one; the bodies
// that ask for them get them from its broad and narrow phase here.
void PhysicsWorld2D::gatherKinematicContacts(
    std::vector<ContactTracker<ContactTraits2D>::Touch>& touches) {
    FixtureQuery query;
    for (b2Body* body : fullKinematicBodies_) {
        for (b2Fixture* mine = body->GetFixtureList(); mine != nullptr; mine = mine->GetNext()) {
            Collider2D* a = colliderOf(*mine);
            query.found.clear();
            world_->QueryAABB(&query, mine->GetAABB(0));
            for (b2Fixture* theirs : query.found) {
                const b2Body* other = theirs->GetBody();
                // Pairs with a dynamic body are Box2D's own contacts.
                if (other == body || other->GetType() == b2_dynamicBody) continue;
                Collider2D* b = colliderOf(*theirs);
                // Two asking bodies meet once, from the collider registered first.
                const bool bothAsk =
                    other->GetType() == b2_kinematicBody && b->body_->useFullKinematicContacts;
                if (bothAsk && b->contactId_ < a->contactId_) continue;
                const FixtureContact2D contact = collideFixtures(*mine, *theirs);
                if (!contact.touching) continue;
                const bool trigger = mine->IsSensor() || theirs->IsSensor();
                touches.push_back({a, b, trigger, stepVelocityOf(*b) - stepVelocityOf(*a), {}});
                appendPoints(touches.back().points, contact.manifold, contact.pointCount);
            }
        }
    }
}

}  // namespace platform
