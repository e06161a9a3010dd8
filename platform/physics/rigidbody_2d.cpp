/*
 * Holds the component side of a 2D body: it joins and leaves the 2D world when enabled and
 * disabled, and collects forces and velocity that the world's next sync hands to Box2D.
 */
#include "platform/physics/rigidbody_2d.h"

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/physics/physics_system.h"

namespace platform {

Rigidbody2D::~Rigidbody2D() {
    // Removes the entry the world may still keep after onDisable.
    if (keptBy_ != nullptr) keptBy_->forget(*this);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) return;
    if (mass <= 0) {
        Log::error("Rigidbody2D::addForce on " + node()->name() + ": mass must be above 0");
        return;
    }
    if (mode == ForceMode2D::Force) {
        // Adds up until syncBody applies the sum and clears it.
        force_ = force_ + force;
    } else {
        // Impulse 6 on mass 2 changes the velocity by 3, whatever the step's length.
        velocity_ = velocity_ + force / mass;
    }
}

void Rigidbody2D::onEnable() { PhysicsSystem::require().world2D().addRigidbody(*this); }

void Rigidbody2D::onDisable() {
    if (auto* system = PhysicsSystem::find()) system->world2D().removeRigidbody(*this);
}

void reflect(TypeBuilder<RigidbodyType2D>& type) {
    type.name("platform.RigidbodyType2D").values({{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}});
}

void Rigidbody2D::reflect(TypeBuilder<Rigidbody2D>& type) {
    type.name("platform.Rigidbody2D")
        .field("bodyType", &Rigidbody2D::bodyType)
        .field("mass", &Rigidbody2D::mass)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("useFullKinematicContacts", &Rigidbody2D::useFullKinematicContacts);
}

}  // namespace platform
