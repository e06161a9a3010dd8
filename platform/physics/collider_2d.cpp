/*
 * Does for 2D colliders what the 3D base does, against the 2D world: enabling adds, disabling
 * removes, destruction forgets.
 */
#include "platform/physics/collider_2d.h"

#include "platform/core/type_registry.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody_2d.h"

namespace platform {

// Reads only the body set at registration, with no search up the tree, so an unregistered collider
// yields null.
Node* Collider2D::attachedBodyNode() const { return body_ != nullptr ? body_->node() : nullptr; }

Collider2D::~Collider2D() {
    if (keptBy_ != nullptr) keptBy_->forget(*this);
}

void Collider2D::fieldsEdited() {
    // A collider disabled after registration still has its entry, so its edits are passed on too.
    if (keptBy_ != nullptr) keptBy_->colliderEdited(*this);
}

void Collider2D::onEnable() { PhysicsSystem::require().world2D().addCollider(*this); }

void Collider2D::onDisable() {
    if (auto* system = PhysicsSystem::find()) system->world2D().removeCollider(*this);
}

void Collider2D::reflect(TypeBuilder<Collider2D>& type) {
    type.name("platform.Collider2D")
        .field("offset", &Collider2D::offset)
        .field("isTrigger", &Collider2D::isTrigger)
        .applied(&Collider2D::fieldsEdited);
}

}  // namespace platform
