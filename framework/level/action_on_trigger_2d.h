#pragma once
// Trigger actions that hear the 2D world's contacts.

#include "framework/level/action_on_trigger_base.h"

namespace VantorGameEngine {

class ActionOnTrigger2D : public ActionOnTriggerBase {
public:
    static void reflect(platform::TypeBuilder<ActionOnTrigger2D>& type);

    void onTriggerEnter2D(platform::Collider2D& other) override;
    void onTriggerExit2D(platform::Collider2D& other) override;
    void onTriggerStay2D(platform::Collider2D& other) override;
    void onCollisionEnter2D(const platform::Collision2D& collision) override;
    void onCollisionExit2D(const platform::Collision2D& collision) override;
    void onCollisionStay2D(const platform::Collision2D& collision) override;
};

}  // namespace VantorGameEngine
