/*
 * Keeps a Box2D world in line with the node tree and carries the simulation's result back to it. A
 * step runs in fixed order: bodies and changed colliders are synced from their nodes, Box2D
 * advances, dynamic bodies write their pose and velocity to node and component, then touching
 * pairs go to the contact tracker. The registry's entries hold the Box2D pointers next to the
 * values they were built from, so later syncs can tell a real change from the world's own writes.
 * Fixtures point back to their collider through Box2D's user data.
 */
#include "platform/physics/physics_world_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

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
    // Reached by a value outside the enumerators, which then counts as static.
    return b2_staticBody;
}

// What a fixture was built from; a change rebuilds it.
struct FixtureBuild {
    ColliderShape2D shape;
    Vec2 position;  // in the frame of the body's node, unscaled
    float angle = 0;
    bool trigger = false;
    // Floats are compared exactly, so even a tiny change of scale or offset rebuilds the fixture.
    bool operator==(const FixtureBuild&) const = default;
};

Collider2D* colliderOf(b2Fixture& f) {
    return reinterpret_cast<Collider2D*>(f.GetUserData().pointer);
}

// Only the first count entries of the manifold's arrays are filled in; the rest must not be read.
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
    explicit FixtureQuery(std::vector<b2Fixture*>& found) : found_(found) {}
    bool ReportFixture(b2Fixture* fixture) override {
        found_.push_back(fixture);
        // True asks Box2D to go on; false would end the query at the first fixture.
        return true;
    }

private:
    std::vector<b2Fixture*>& found_;
};

}  // namespace

// The fixture sits either on ownBody or on the body of builtOn; at most one of the two is set.
struct PhysicsTraits2D::ColliderState {
    b2Body* ownBody = nullptr;  // static body of a collider without a Rigidbody2D
    b2Fixture* fixture = nullptr;
    FixtureBuild built;
    ColliderRegistry<PhysicsTraits2D>::BodyEntry* builtOn =
        nullptr;          // whose body holds the fixture
    Vec2 placedPosition;  // of ownBody
    float placedAngle = 0;
};

struct PhysicsTraits2D::BodyState {
    b2Body* b2 = nullptr;
    RigidbodyType2D builtType = RigidbodyType2D::Dynamic;
    float builtMass = 0;
    Vec2 placedPosition;  // what the world last left on, or took from, the node
    float placedAngle = 0;
    // Velocity going into the step. Contacts are gathered after velocity_ has been overwritten
    // with the solved one, so the speed of impact must be kept here.
    Vec2 stepVelocity;
};

// Has to follow the two state structs, since the instantiated members need them complete.
template class WorldBookkeeping<PhysicsWorld2D, PhysicsTraits2D>;

PhysicsWorld2D::PhysicsWorld2D()
    : WorldBookkeeping(*this), world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    // gravity_ is declared after world_ and has no value yet while world_ is constructed, so the
    // world starts with zero and gets the real gravity here.
    world_->SetGravity(toBox2D(gravity_));
}

// Box2D's world takes its bodies along.
PhysicsWorld2D::~PhysicsWorld2D() = default;

void PhysicsWorld2D::setGravity(Vec2 g) {
    gravity_ = g;
    world_->SetGravity(toBox2D(g));
}

void PhysicsWorld2D::destroyBody(BodyEntry& entry) {
    if (entry.b2 == nullptr) return;
    // DestroyBody frees the fixtures too, so the collider entries let go of their pointers while
    // the list can still be walked.
    for (b2Fixture* f = entry.b2->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (ColliderEntry* on = registry_.find(*colliderOf(*f))) {
            on->fixture = nullptr;
            on->builtOn = nullptr;
            if (on->registered) registry_.queue(*on);
        }
    }
    world_->DestroyBody(entry.b2);
    entry.b2 = nullptr;
}

void PhysicsWorld2D::dropFixture(ColliderEntry& entry) {
    if (entry.ownBody != nullptr) {
        world_->DestroyBody(entry.ownBody);  // takes its fixture along
    } else if (entry.fixture != nullptr) {
        entry.fixture->GetBody()->DestroyFixture(entry.fixture);
        // DestroyFixture makes Box2D derive the mass from density again, which would lose the
        // component's mass.
        applyMass(*entry.builtOn);
    }
    entry.ownBody = nullptr;
    entry.fixture = nullptr;
    entry.builtOn = nullptr;
}

// Box2D derives mass from density; scale it so the body weighs what the component says.
void PhysicsWorld2D::applyMass(BodyEntry& entry) {
    // Box2D gives mass to dynamic bodies alone.
    if (entry.b2 == nullptr || entry.b2->GetType() != b2_dynamicBody) return;
    entry.b2->ResetMassData();
    b2MassData data;
    entry.b2->GetMassData(&data);
    // Box2D turns a mass of zero or less into 1; the floor keeps such a body very light instead.
    const float mass = std::max(entry.body->mass, 1e-6f);
    // Inertia scales with mass: shapes of area 6 at density 1 weigh 6, so a component mass of 3
    // halves the inertia. The other branch avoids a division by zero.
    data.I = data.mass > 0 ? data.I * mass / data.mass : 1.0f;
    data.mass = mass;
    // The body turns about its node's position wherever its colliders lie. GetMassData gives
    // inertia about that same origin, so the two agree.
    data.center = b2Vec2(0, 0);
    entry.b2->SetMassData(&data);
    // Stores the component's value, not the floored one, because syncBody compares it with
    // rb.mass.
    entry.builtMass = entry.body->mass;
}

void PhysicsWorld2D::syncBody(BodyEntry& entry) {
    Rigidbody2D& rb = *entry.body;
    Node& node = *rb.node();
    const Vec2 p = planar(node.position());
    const float angle = angleAbout(node.rotation());
    // A new type means a new Box2D body. Its colliders are queued by destroyBody and get their
    // fixtures back later in the same sync.
    if (entry.b2 != nullptr && entry.builtType != rb.bodyType) destroyBody(entry);
    if (entry.b2 == nullptr) {
        b2BodyDef def;
        def.type = typeOf(rb.bodyType);
        def.position = toBox2D(p);
        def.angle = angle;
        // Bullets are swept against other moving bodies too, so fast ones don't pass through each
        // other.
        def.bullet = rb.bodyType == RigidbodyType2D::Dynamic;
        entry.b2 = world_->CreateBody(&def);
        entry.builtType = rb.bodyType;
        entry.placedPosition = p;
        entry.placedAngle = angle;
        applyMass(entry);
    }
    b2Body& body = *entry.b2;
    // Differs only if something other than writeBackBodies moved the node; otherwise Box2D's own
    // transform stays untouched.
    if (!(p == entry.placedPosition) || angle != entry.placedAngle) {
        body.SetTransform(toBox2D(p), angle);
        entry.placedPosition = p;
        entry.placedAngle = angle;
    }
    body.SetGravityScale(rb.gravityScale);
    if (rb.bodyType == RigidbodyType2D::Dynamic) {
        body.SetLinearVelocity(toBox2D(rb.velocity_));
        // The component counts in degrees: 180 per second becomes about 3.14 radians.
        body.SetAngularVelocity(rb.angularVelocity_ * kDegToRad);
        if (rb.force_.x != 0 || rb.force_.y != 0) body.ApplyForceToCenter(toBox2D(rb.force_), true);
    } else if (rb.bodyType == RigidbodyType2D::Kinematic) {
        // A kinematic body moves by SetTransform above, so Box2D must not move it a second time by
        // velocity.
        body.SetLinearVelocity(b2Vec2(0, 0));
    }
    if (rb.mass != entry.builtMass) applyMass(entry);
    entry.stepVelocity = rb.velocity_;
    // A force acts for one step; what was added to a body that isn't dynamic is dropped as well.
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
    Node* top = entry.body != nullptr ? entry.body->body->node() : &node;
    Vec3 p{c.offset.x, c.offset.y, 0};
    Quat r = Quat::identity();
    // Carries the offset up to the body's node, which must be this node or an ancestor. The body's
    // own position and rotation are left to Box2D and only its scale is applied afterwards: offset
    // (1, 0) on an unrotated, unscaled child at (2, 0) gives (3, 0), and a body scale of 2 makes
    // it (6, 0).
    for (const Node* n = &node; n != top; n = n->parent()) {
        p = n->localPosition() + n->localRotation() * scale(n->localScale(), p);
        r = n->localRotation() * r;
    }
    build.position = planar(scale(top->lossyScale(), p));
    build.angle = angleAbout(r);
    // With the build unchanged the fixture stays, and a collider on its own static body at most
    // has that body moved.
    if (entry.fixture != nullptr && build == entry.built && entry.builtOn == entry.body) {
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
    if (entry.body != nullptr) {
        // Already created, as syncFromNodes syncs the bodies before the colliders.
        body = entry.body->b2;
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
        // The lower bound keeps a box flattened by a zero scale or size a valid polygon.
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
    // Equal density weights a body's fixtures by area; applyMass then scales the total.
    def.density = 1;
    def.friction = 0.4f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    entry.fixture = body->CreateFixture(&def);
    entry.built = build;
    entry.builtOn = entry.body;
    // CreateFixture has just reset the mass from density.
    if (entry.body != nullptr) applyMass(*entry.body);
}

void PhysicsWorld2D::syncFromNodes() {
    // Bodies first: the fixtures of the colliders that changed go onto them.
    registry_.takeMovedBodies([](BodyEntry&) {});
    // Refilled at each sync because syncBody may replace a Box2D body, leaving an old pointer
    // dangling.
    fullKinematicBodies_.clear();
    for (BodyEntry* b : registry_.liveBodies()) {
        syncBody(*b);
        const Rigidbody2D& rb = *b->body;
        if (rb.bodyType == RigidbodyType2D::Kinematic && rb.useFullKinematicContacts) {
            fullKinematicBodies_.push_back(b->b2);
        }
    }
    registry_.takeChangedColliders([this](ColliderEntry& e) { syncCollider(e); });
}

void PhysicsWorld2D::step(float dt) {
    syncFromNodes();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    writeBackBodies();
    gatherContacts();
}

void PhysicsWorld2D::writeBackBodies() {
    for (BodyEntry* b : registry_.liveBodies()) {
        Rigidbody2D& rb = *b->body;
        if (rb.bodyType != RigidbodyType2D::Dynamic) continue;
        Node& node = *rb.node();
        const b2Vec2 p = b->b2->GetPosition();
        const Vec3 old = node.position();
        registry_.writeBody(*b, [&] {
            // Box2D knows no depth, so the node keeps its z.
            node.setPosition({p.x, p.y, old.z});
            node.setRotation(Quat::angleAxis(b->b2->GetAngle() * kRadToDeg, Vec3::forward()));
        });
        // Read back from the node, not taken from Box2D, so that syncBody's exact comparison
        // holds. Box2D's angle counts whole turns: 7 radians can come back from the quaternion as
        // about -5.57, and storing 7 would look like a move.
        b->placedPosition = planar(node.position());
        b->placedAngle = angleAbout(node.rotation());
        rb.velocity_ = fromBox2D(b->b2->GetLinearVelocity());
        rb.angularVelocity_ = b->b2->GetAngularVelocity() * kRadToDeg;
    }
}

// A collider without a body counts as standing still.
Vec2 PhysicsWorld2D::stepVelocityOf(const Collider2D& c) const {
    const ColliderEntry* e = registry_.find(c);
    return e != nullptr && e->body != nullptr ? e->body->stepVelocity : Vec2{};
}

void PhysicsWorld2D::gatherContacts() {
    contacts_.beginStep();
    for (b2Contact* contact = world_->GetContactList(); contact != nullptr;
         contact = contact->GetNext()) {
        // The list also holds pairs whose bounding boxes overlap while their shapes do not touch.
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* a = colliderOf(*fa);
        Collider2D* b = colliderOf(*fb);
        if (a == nullptr || b == nullptr) continue;
        const bool trigger = fa->IsSensor() || fb->IsSensor();
        // Velocity of b as seen from a: with a at (3, 0) and b at rest it is (-3, 0).
        auto& touch = contacts_.touch(a, b, trigger, stepVelocityOf(*b) - stepVelocityOf(*a));
        if (trigger) continue;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        appendPoints(touch.points, manifold, contact->GetManifold()->pointCount);
    }
    // Has to run between beginStep() and update(), so that these pairs belong to the same step.
    if (!fullKinematicBodies_.empty()) gatherKinematicContacts();
    contacts_.update();
}

// Box2D keeps no contacts between a kinematic body and a static or kinematic one; the bodies
// that ask for them get them from its broad and narrow phase here.
void PhysicsWorld2D::gatherKinematicContacts() {
    FixtureQuery query(found_);
    for (b2Body* body : fullKinematicBodies_) {
        for (b2Fixture* mine = body->GetFixtureList(); mine != nullptr; mine = mine->GetNext()) {
            Collider2D* a = colliderOf(*mine);
            found_.clear();
            // Child 0 is the whole shape, as boxes and circles have one child. The query compares
            // bounds only; collideFixtures below decides whether the shapes touch.
            world_->QueryAABB(&query, mine->GetAABB(0));
            for (b2Fixture* theirs : found_) {
                const b2Body* other = theirs->GetBody();
                // Pairs with a dynamic body are Box2D's own contacts.
                if (other == body || other->GetType() == b2_dynamicBody) continue;
                Collider2D* b = colliderOf(*theirs);
                // Two asking bodies meet once, from the collider registered first.
                const bool bothAsk =
                    other->GetType() == b2_kinematicBody && b->body_->useFullKinematicContacts;
                // With ids 4 and 9 the pair is kept when seen from 4 and skipped when seen from 9.
                // A kinematic body comes from a Rigidbody2D, so b->body_ is set whenever it is
                // read above.
                if (bothAsk && b->contactId_ < a->contactId_) continue;
                const FixtureContact2D contact = collideFixtures(*mine, *theirs);
                if (!contact.touching) continue;
                const bool trigger = mine->IsSensor() || theirs->IsSensor();
                auto& touch =
                    contacts_.touch(a, b, trigger, stepVelocityOf(*b) - stepVelocityOf(*a));
                appendPoints(touch.points, contact.manifold, contact.pointCount);
            }
        }
    }
}

}  // namespace platform
