#pragma once
// Holds a kinematic 2D node back at colliders of a tag, a radius clear of them, on every
// physics step the contact lasts.

#include <string>

#include "framework/camera/smooth_follow.h"
#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/contact_listener.h"

namespace VantorGame {

class KynematicMovementLimiter : public platform::Component, public platform::ContactListener2D {
public:
    static void reflect(platform::TypeBuilder<KynematicMovementLimiter>& type);

    platform::Ref<platform::Node> target;
    std::string tagToCheck;
    // Its radius is the clearance.
    platform::Ref<platform::CircleCollider2D> circleCollider;
    // May be none.
    platform::Ref<VantorGameEngine::Utils::SmoothFollow> sfCamera;

    void onCollisionStay(const platform::Collision2D& collision) override;
};

}  // namespace VantorGame
