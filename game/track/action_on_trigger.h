#pragma once
// Trigger actions that hear the 3D world's contacts, placed on track pieces by the level
// designer (the racer's NearEnd and ActiveAutoMove are reached this way).

#include "framework/level/action_on_trigger_base.h"

namespace VantorGame {

class ActionOnTrigger : public VantorGameEngine::ActionOnTriggerBase {
public:
    static void reflect(platform::TypeBuilder<ActionOnTrigger>& type);

    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;
    void onTriggerStay(platform::Collider& other) override;
    void onCollisionEnter(const platform::Collision& collision) override;
    void onCollisionExit(const platform::Collision& collision) override;
    void onCollisionStay(const platform::Collision& collision) override;
};

}  // namespace VantorGame
