/*
 * Holds the component side of a 3D body: it gathers forces, velocity changes and a move target for
 * the physics world, and enters or leaves that world as it is enabled or disabled. Position and
 * rotation are read from and written to the node directly.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/physics/physics_system.h"

namespace platform {

Rigidbody::~Rigidbody() {
    // The world's entry may outlast onDisable, so it is removed here before the component is gone.
    if (keptBy_ != nullptr) keptBy_->forget(*this);
}

Vec3 Rigidbody::position() const { return node()->position(); }

void Rigidbody::setPosition(Vec3 p) {
    // Drops a pending movePosition, which would otherwise still be waiting for the next step.
    hasMoveTarget_ = false;
    node()->setPosition(p);
}

Quat Rigidbody::rotation() const { return node()->rotation(); }

void Rigidbody::setRotation(Quat r) { node()->setRotation(r); }

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (isKinematic) return;
    if (mass <= 0) {
        Log::error("Rigidbody::addForce on " + node()->name() + ": mass must be above 0");
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            // Acceleration 3 on mass 2 adds a force of 6.
            force_ += force * mass;
            break;
        case ForceMode::Impulse:
            // Impulse 6 on mass 2 adds a velocity of 3 at once.
            velocity_ += force / mass;
            break;
        case ForceMode::VelocityChange:
            velocity_ += force;
            break;
    }
}

void Rigidbody::movePosition(Vec3 position) {
    hasMoveTarget_ = true;
    moveTarget_ = position;
}

void Rigidbody::onEnable() { PhysicsSystem::require().world().addRigidbody(*this); }

void Rigidbody::onDisable() {
    // find() allows for a physics system that no longer exists; there is then nothing to leave.
    if (auto* system = PhysicsSystem::find()) system->world().removeRigidbody(*this);
}

void reflect(TypeBuilder<ForceMode>& type) {
    type.name("platform.ForceMode")
        .values({{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}});
}

void Rigidbody::reflect(TypeBuilder<Rigidbody>& type) {
    type.name("platform.Rigidbody")
        .field("mass", &Rigidbody::mass)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("useGravity", &Rigidbody::useGravity)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag);
}

}  // namespace platform
