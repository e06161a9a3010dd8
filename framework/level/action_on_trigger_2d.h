#pragma once
// Trigger actions that hear the 2D world's contacts.

#include "framework/level/action_on_trigger_for.h"

namespace VantorGameEngine {

class ActionOnTrigger2D : public ActionOnTriggerFor<platform::ContactListener2D> {
public:
    static void reflect(platform::TypeBuilder<ActionOnTrigger2D>& type);
};

}  // namespace VantorGameEngine
