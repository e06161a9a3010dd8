#pragma once
// A 2D kill zone: the racer touching it loses at once, without the death animation.

#include "platform/core/component.h"

namespace VantorGame {

class DieZone : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<DieZone>& type);

    void onCollisionEnter2D(const platform::Collision2D& collision) override;
};

}  // namespace VantorGame
