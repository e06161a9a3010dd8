#pragma once
// Runs configured action lists when a node of one tag enters, stays in or leaves a contact.
// The 3D and 2D trigger actions share these rules and differ only in the contacts they hear.

#include <string>

#include "framework/level/game_object_base.h"
#include "platform/core/reflect.h"
#include "platform/data/action_list.h"

namespace platform {
class Node;
}

namespace VantorGameEngine {

class ActionOnTriggerBase : public GameObjectBase {
public:
    static void reflect(platform::TypeBuilder<ActionOnTriggerBase>& type);

    enum class eTouchFrom { TRIGGER_AND_COLLIDER = 0, TRIGGER_ONLY = 1, COLLIDER_ONLY = 2 };

    platform::ActionList actions;
    std::string tagToTest = "default";
    // After the first counted enter, further enters are ignored until Reset().
    bool oneShotAction = false;
    platform::ActionList actionsOut;
    platform::ActionList actionsStay;
    eTouchFrom touchFrom = eTouchFrom::TRIGGER_AND_COLLIDER;

    virtual void Reset();
    void ModifyOneShotAction(bool _value) { oneShotAction = _value; }
    void ModifyTriggered(bool _value) { _triggered = _value; }
    [[nodiscard]] bool triggered() const { return _triggered; }

    void Init() override {}
    void Respawn() override { Reset(); }

protected:
    enum class ContactKind { Trigger, Collision };

    void contactEntered(const platform::Node* other, ContactKind kind);
    void contactExited(const platform::Node* other, ContactKind kind);
    void contactStayed(const platform::Node* other, ContactKind kind);

    bool _triggered = false;

private:
    [[nodiscard]] bool counts(const platform::Node* other, ContactKind kind) const;
};

void reflect(platform::TypeBuilder<ActionOnTriggerBase::eTouchFrom>& type);

}  // namespace VantorGameEngine
