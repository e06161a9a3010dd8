#pragma once
// The trigger actions of one physics dimension: what its contact listener hears, handed to
// the rules that ActionOnTriggerBase keeps for both.

#include "framework/level/action_on_trigger_base.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/contact_listener.h"

namespace VantorGameEngine {

// Listener is platform::ContactListener or platform::ContactListener2D.
template <class Listener>
class ActionOnTriggerFor : public ActionOnTriggerBase, public Listener {
public:
    using ColliderT = typename Listener::ColliderType;
    using CollisionT = typename Listener::CollisionType;

    void onTriggerEnter(ColliderT& other) override {
        contactEntered(other.node(), ContactKind::Trigger);
    }
    void onTriggerExit(ColliderT& other) override {
        contactExited(other.node(), ContactKind::Trigger);
    }
    void onTriggerStay(ColliderT& other) override {
        contactStayed(other.node(), ContactKind::Trigger);
    }
    void onCollisionEnter(const CollisionT& collision) override {
        contactEntered(collision.node, ContactKind::Collision);
    }
    void onCollisionExit(const CollisionT& collision) override {
        contactExited(collision.node, ContactKind::Collision);
    }
    void onCollisionStay(const CollisionT& collision) override {
        contactStayed(collision.node, ContactKind::Collision);
    }
};

}  // namespace VantorGameEngine
