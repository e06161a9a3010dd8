#include "game/track/action_on_trigger.h"

#include "platform/core/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace VantorGame {

void ActionOnTrigger::onTriggerEnter(platform::Collider& other) {
    contactEntered(other.node(), ContactKind::Trigger);
}
void ActionOnTrigger::onTriggerExit(platform::Collider& other) {
    contactExited(other.node(), ContactKind::Trigger);
}
void ActionOnTrigger::onTriggerStay(platform::Collider& other) {
    contactStayed(other.node(), ContactKind::Trigger);
}

void ActionOnTrigger::onCollisionEnter(const platform::Collision& collision) {
    contactEntered(collision.node, ContactKind::Collision);
}
void ActionOnTrigger::onCollisionExit(const platform::Collision& collision) {
    contactExited(collision.node, ContactKind::Collision);
}
void ActionOnTrigger::onCollisionStay(const platform::Collision& collision) {
    contactStayed(collision.node, ContactKind::Collision);
}

void ActionOnTrigger::reflect(platform::TypeBuilder<ActionOnTrigger>& type) {
    type.name("VantorGame.ActionOnTrigger").base<VantorGameEngine::ActionOnTriggerBase>();
}

}  // namespace VantorGame
