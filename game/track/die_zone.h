#pragma once
// A 2D kill zone: the racer touching it loses at once, without the death animation.

#include "platform/core/component.h"
#include "platform/physics/contact_listener.h"

namespace VantorGame {

class DieZone : public platform::Component, public platform::ContactListener2D {
public:
    static void reflect(platform::TypeBuilder<DieZone>& type);

    void onCollisionEnter(const platform::Collision2D& collision) override;
};

}  // namespace VantorGame
