#include "framework/level/action_on_trigger_base.h"

#include "platform/core/node.h"

namespace VantorGameEngine {

void ActionOnTriggerBase::Reset() { _triggered = false; }

bool ActionOnTriggerBase::counts(const platform::Node* other, ContactKind kind) const {
    const eTouchFrom excluded =
        kind == ContactKind::Trigger ? eTouchFrom::COLLIDER_ONLY : eTouchFrom::TRIGGER_ONLY;
    return touchFrom != excluded && other != nullptr && other->compareTag(tagToTest);
}

void ActionOnTriggerBase::contactEntered(const platform::Node* other, ContactKind kind) {
    if (_triggered || !counts(other, kind)) return;
    if (oneShotAction) _triggered = true;
    actions.invoke(other);
}

void ActionOnTriggerBase::contactExited(const platform::Node* other, ContactKind kind) {
    if (counts(other, kind)) actionsOut.invoke(other);
}

void ActionOnTriggerBase::contactStayed(const platform::Node* other, ContactKind kind) {
    if (counts(other, kind)) actionsStay.invoke(other);
}

}  // namespace VantorGameEngine
