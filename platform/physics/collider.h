#pragma once
// Base of the 3D colliders. A collider moves with the nearest enabled Rigidbody on its node or
// an ancestor; without one it is static, yet follows its node when the node is moved.
// Disabling it, or deactivating or destroying its node, ends its contacts with exit events.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/bounds.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/physics_material.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;
template <class Traits>
class ColliderRegistry;
struct PhysicsTraits3D;

class Collider : public Component {
public:
    static void reflect(TypeBuilder<Collider>& type);

    // Offset of the shape in the node's frame, scaled with the node.
    Vec3 center;
    // A trigger reports overlaps and pushes nothing.
    bool isTrigger = false;
    PhysicsMaterial material;

    ~Collider() override;

    // World-space box around the shape, from the node's current transform and scale.
    [[nodiscard]] Bounds bounds() const;
    // The Rigidbody this collider moves with, or none when it is static.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;
    // The node of that Rigidbody, or none.
    [[nodiscard]] Node* attachedBodyNode() const;
    // Registration order with its world, which orders contacts; 0 while not registered.
    [[nodiscard]] std::uint64_t contactId() const { return contactId_; }

    // The shape at the node's scale.
    [[nodiscard]] virtual ColliderShape shapeAt(Vec3 lossyScale) const = 0;
    // The centre of the shape in world space.
    [[nodiscard]] Vec3 worldCenter() const;

    // To call after changing a field of an enabled collider from code: the world takes the
    // change in before its next step or query. Loads, copies and overrides call it themselves.
    void fieldsEdited();

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class ColliderRegistry<PhysicsTraits3D>;
    std::uint64_t contactId_ = 0;     // registration order; 0 while not registered
    Rigidbody* body_ = nullptr;       // set by the world while registered
    PhysicsWorld* keptBy_ = nullptr;  // the world that keeps an entry for it
};

}  // namespace platform
