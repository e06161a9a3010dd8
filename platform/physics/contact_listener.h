#pragma once
// What a component derives from to hear contacts: ContactListener for the 3D world's,
// ContactListener2D for the 2D world's (a type may take both). The worlds hand contacts only
// to the components whose type derives from one, which the type registry records; they pass
// over the rest. Overrides must be public.

#include "platform/core/component_interface.h"

namespace platform {

class Collider;
class Collider2D;
struct Collision;
struct Collision2D;

template <class ColliderT, class CollisionT, int Slot>
class BasicContactListener : public ComponentInterface<Slot> {
public:
    using ColliderType = ColliderT;
    using CollisionType = CollisionT;
    static constexpr int kSlot = Slot;

    virtual void onTriggerEnter(ColliderT& /*other*/) {}
    virtual void onTriggerStay(ColliderT& /*other*/) {}
    virtual void onTriggerExit(ColliderT& /*other*/) {}
    virtual void onCollisionEnter(const CollisionT& /*collision*/) {}
    virtual void onCollisionStay(const CollisionT& /*collision*/) {}
    virtual void onCollisionExit(const CollisionT& /*collision*/) {}

protected:
    BasicContactListener() = default;
    BasicContactListener(const BasicContactListener&) = default;
    BasicContactListener& operator=(const BasicContactListener&) = default;
    ~BasicContactListener() = default;
};

using ContactListener = BasicContactListener<Collider, Collision, 0>;
using ContactListener2D = BasicContactListener<Collider2D, Collision2D, 1>;

}  // namespace platform
