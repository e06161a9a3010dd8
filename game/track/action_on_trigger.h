#pragma once
// Trigger actions that hear the 3D world's contacts, placed on track pieces by the level
// designer (the racer's NearEnd and ActiveAutoMove are reached this way).

#include "framework/level/action_on_trigger_for.h"

namespace VantorGame {

class ActionOnTrigger : public VantorGameEngine::ActionOnTriggerFor<platform::ContactListener> {
public:
    static void reflect(platform::TypeBuilder<ActionOnTrigger>& type);
};

}  // namespace VantorGame
