/*
 * Decides which contacts run which action list. Enter, stay and exit share one filter on contact
 * kind and tag, but only enter also looks at _triggered, so the stay and exit actions go on
 * running after a one-shot has fired.
 */
#include "framework/level/action_on_trigger_base.h"

#include "platform/core/node.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void ActionOnTriggerBase::Reset() { _triggered = false; }

// Works by exclusion: with TRIGGER_ONLY a collision meets its excluded value and is dropped, while
// a trigger contact passes. TRIGGER_AND_COLLIDER equals neither excluded value, so both kinds
// pass.
bool ActionOnTriggerBase::counts(const platform::Node* other, ContactKind kind) const {
    const eTouchFrom excluded =
        kind == ContactKind::Trigger ? eTouchFrom::COLLIDER_ONLY : eTouchFrom::TRIGGER_ONLY;
    return touchFrom != excluded && other != nullptr && other->compareTag(tagToTest);
}

void ActionOnTriggerBase::contactEntered(const platform::Node* other, ContactKind kind) {
    if (_triggered || !counts(other, kind)) return;
    // Set before the actions run, so an enter they cause is ignored and a Reset() they make is not
    // overwritten.
    if (oneShotAction) _triggered = true;
    actions.invoke(other);
}

void ActionOnTriggerBase::contactExited(const platform::Node* other, ContactKind kind) {
    if (counts(other, kind)) actionsOut.invoke(other);
}

void ActionOnTriggerBase::contactStayed(const platform::Node* other, ContactKind kind) {
    if (counts(other, kind)) actionsStay.invoke(other);
}

void reflect(platform::TypeBuilder<ActionOnTriggerBase::eTouchFrom>& type) {
    type.name("VantorGameEngine.ActionOnTriggerBase.eTouchFrom")
        .values({{"TRIGGER_AND_COLLIDER", 0}, {"TRIGGER_ONLY", 1}, {"COLLIDER_ONLY", 2}});
}

void ActionOnTriggerBase::reflect(platform::TypeBuilder<ActionOnTriggerBase>& type) {
    type.name("VantorGameEngine.ActionOnTriggerBase")
        .base<GameObjectBase>()
        .field("actions", &ActionOnTriggerBase::actions)
        .field("tagToTest", &ActionOnTriggerBase::tagToTest)
        .field("oneShotAction", &ActionOnTriggerBase::oneShotAction)
        .field("actionsOut", &ActionOnTriggerBase::actionsOut)
        .field("actionsStay", &ActionOnTriggerBase::actionsStay)
        .field("touchFrom", &ActionOnTriggerBase::touchFrom)
        .operation("Reset", &ActionOnTriggerBase::Reset)
        .operation("ModifyOneShotAction", &ActionOnTriggerBase::ModifyOneShotAction)
        .operation("ModifyTriggered", &ActionOnTriggerBase::ModifyTriggered);
}

}  // namespace VantorGameEngine
