#include "framework/level/action_on_trigger_2d.h"

#include "platform/core/type_registry.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"

namespace VantorGameEngine {

void ActionOnTrigger2D::onTriggerEnter2D(platform::Collider2D& other) {
    contactEntered(other.node(), ContactKind::Trigger);
}
void ActionOnTrigger2D::onTriggerExit2D(platform::Collider2D& other) {
    contactExited(other.node(), ContactKind::Trigger);
}
void ActionOnTrigger2D::onTriggerStay2D(platform::Collider2D& other) {
    contactStayed(other.node(), ContactKind::Trigger);
}

void ActionOnTrigger2D::onCollisionEnter2D(const platform::Collision2D& collision) {
    contactEntered(collision.node, ContactKind::Collision);
}
void ActionOnTrigger2D::onCollisionExit2D(const platform::Collision2D& collision) {
    contactExited(collision.node, ContactKind::Collision);
}
void ActionOnTrigger2D::onCollisionStay2D(const platform::Collision2D& collision) {
    contactStayed(collision.node, ContactKind::Collision);
}

void ActionOnTrigger2D::reflect(platform::TypeBuilder<ActionOnTrigger2D>& type) {
    type.name("VantorGameEngine.ActionOnTrigger2D").base<ActionOnTriggerBase>();
}

}  // namespace VantorGameEngine
