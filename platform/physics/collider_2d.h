#pragma once
// Base of the 2D colliders: the shape lies in the XY plane of its node. A collider moves with
// the nearest enabled Rigidbody2D on its node or an ancestor; without one it is static but
// follows its node. Contacts need a dynamic body on one side, as in Box2D, or a kinematic one
// that uses full kinematic contacts.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class PhysicsWorld2D;
class Rigidbody2D;
template <class Traits>
class ColliderRegistry;
struct PhysicsTraits2D;

// The size of a 2D shape once the node's scale is applied.
struct ColliderShape2D {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 halfExtents;  // box
    float radius = 0;  // circle
    bool operator==(const ColliderShape2D&) const = default;
};

class Collider2D : public Component {
public:
    static void reflect(TypeBuilder<Collider2D>& type);

    Vec2 offset;  // in the node's frame, scaled with the node
    bool isTrigger = false;

    ~Collider2D() override;
    [[nodiscard]] Rigidbody2D* attachedRigidbody() const { return body_; }
    // The node of that Rigidbody2D, or none.
    [[nodiscard]] Node* attachedBodyNode() const;
    // Registration order with its world, which orders contacts; 0 while not registered.
    [[nodiscard]] std::uint64_t contactId() const { return contactId_; }
    [[nodiscard]] virtual ColliderShape2D shapeAt(Vec2 lossyScale) const = 0;

    // To call after changing a field of an enabled collider from code: the world takes the
    // change in before its next step. Loads, copies and overrides call it themselves.
    void fieldsEdited();

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld2D;
    friend class ColliderRegistry<PhysicsTraits2D>;
    std::uint64_t contactId_ = 0;  // registration order; 0 while not registered
    Rigidbody2D* body_ = nullptr;
    PhysicsWorld2D* keptBy_ = nullptr;  // the world that keeps an entry for it
};

}  // namespace platform
