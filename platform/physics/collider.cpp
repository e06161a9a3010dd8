/*
 * Ties a 3D collider's life to the physics world: enabling adds it, disabling removes it, and
 * destruction drops the entry the world keeps meanwhile. Edits reach the world through the same
 * back pointer, so they do nothing before the first registration.
 */
#include "platform/physics/collider.h"

#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace platform {

Vec3 Collider::worldCenter() const { return node()->transformPoint(center); }

Bounds Collider::bounds() const {
    return shapeAt(node()->lossyScale()).boundsAt(worldCenter(), node()->rotation());
}

Rigidbody* Collider::attachedRigidbody() const {
    // While registered, the registry keeps body_ current. Otherwise the search goes up from the
    // own node, so the nearest active body wins.
    if (contactId_ != 0) return body_;
    for (Node* n = node(); n != nullptr; n = n->parent()) {
        if (auto* rb = n->getComponent<Rigidbody>(); rb != nullptr && rb->isActiveAndEnabled()) {
            return rb;
        }
    }
    return nullptr;
}

Node* Collider::attachedBodyNode() const {
    Rigidbody* body = attachedRigidbody();
    return body != nullptr ? body->node() : nullptr;
}

Collider::~Collider() {
    // The entry outlives disabling and points back here, so it must go before this object does.
    if (keptBy_ != nullptr) keptBy_->forget(*this);
}

void Collider::fieldsEdited() {
    if (keptBy_ != nullptr) keptBy_->colliderEdited(*this);
}

void Collider::onEnable() { PhysicsSystem::require().world().addCollider(*this); }

void Collider::onDisable() {
    // Without a physics system there is nothing to leave, whereas enabling requires one.
    if (auto* system = PhysicsSystem::find()) system->world().removeCollider(*this);
}

void Collider::reflect(TypeBuilder<Collider>& type) {
    type.name("platform.Collider")
        .field("center", &Collider::center)
        .field("isTrigger", &Collider::isTrigger)
        .field("material", &Collider::material)
        .applied(&Collider::fieldsEdited);
}

}  // namespace platform
