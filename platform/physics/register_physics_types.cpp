/*
 * Describes the physics enums, the material record, and the 3D and 2D components to the type
 * registry, pairing each text name with a C++ type or member pointer. A single guarded entry point
 * runs the whole list, so repeated calls add nothing. A new serialised field needs a line here as
 * well as its member.
 */
#include "platform/physics/register_physics_types.h"

#include "platform/core/type_registry.h"
#include "platform/physics/physics.h"

namespace platform {
namespace {

void registerAll() {
    TypeRegistry& r = TypeRegistry::instance();
    // The numbers restate the declaration order of ForceMode, from Force at 0 to VelocityChange at
    // 3. Reordering the enum needs the same change here, or a name would map to another mode.
    r.enumeration<ForceMode>(
        "platform.ForceMode",
        {{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}});
    r.enumeration<Axis>("platform.Axis", {{"X", 0}, {"Y", 1}, {"Z", 2}});
    r.enumeration<RigidbodyType2D>("platform.RigidbodyType2D",
                                   {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}});

    r.record<PhysicsMaterial>("platform.PhysicsMaterial")
        .field("friction", &PhysicsMaterial::friction);

    r.component<Rigidbody>("platform.Rigidbody")
        .field("mass", &Rigidbody::mass)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("useGravity", &Rigidbody::useGravity)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag);
    // The base holds the fields shared by the concrete shapes, which name it as their second
    // template argument and list only their own dimensions. The fieldsEdited hook is likewise
    // given here alone.
    r.component<Collider>("platform.Collider")
        .field("center", &Collider::center)
        .field("isTrigger", &Collider::isTrigger)
        .field("material", &Collider::material)
        .applied(&Collider::fieldsEdited);
    r.component<BoxCollider, Collider>("platform.BoxCollider").field("size", &BoxCollider::size);
    r.component<SphereCollider, Collider>("platform.SphereCollider")
        .field("radius", &SphereCollider::radius);
    r.component<CapsuleCollider, Collider>("platform.CapsuleCollider")
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);

    r.component<Rigidbody2D>("platform.Rigidbody2D")
        .field("bodyType", &Rigidbody2D::bodyType)
        .field("mass", &Rigidbody2D::mass)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("useFullKinematicContacts", &Rigidbody2D::useFullKinematicContacts);
    r.component<Collider2D>("platform.Collider2D")
        .field("offset", &Collider2D::offset)
        .field("isTrigger", &Collider2D::isTrigger)
        .applied(&Collider2D::fieldsEdited);
    r.component<BoxCollider2D, Collider2D>("platform.BoxCollider2D")
        .field("size", &BoxCollider2D::size);
    r.component<CircleCollider2D, Collider2D>("platform.CircleCollider2D")
        .field("radius", &CircleCollider2D::radius);
}

}  // namespace

void registerPhysicsTypes() {
    // The initialiser of a static local runs once, even with several threads calling; the comma
    // expression turns the void call into a value. Should registerAll throw, the next call tries
    // again.
    static const bool done = (registerAll(), true);
    (void)done;
}

}  // namespace platform
