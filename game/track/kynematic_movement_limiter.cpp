/*
 * Places the target at the averaged contact point, moved out along the averaged normal by the
 * circle's radius, for as long as a collider of the chosen tag touches. While the camera moves by
 * itself, a further small shift is added.
 */
#include "game/track/kynematic_movement_limiter.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collision_2d.h"

namespace VantorGame {

void KynematicMovementLimiter::onCollisionStay(const platform::Collision2D& collision) {
    if (collision.node == nullptr || !collision.node->compareTag(tagToCheck)) return;
    if (!target || collision.contacts.empty()) return;
    const float r = circleCollider ? circleCollider->radius : 0;
    platform::Vec3 p;
    platform::Vec3 n;
    for (const auto& contact : collision.contacts) {
        p += platform::Vec3(contact.point.x, contact.point.y, 0);
        n += platform::Vec3(contact.normal.x, contact.normal.y, 0);
    }
    const float count = static_cast<float>(collision.contacts.size());
    p = p / count;
    n = n / count;
    // A contact at (2, 0) with normal (0, 1) and radius 0.5 gives (2, 0.5).
    platform::Vec3 q = p + n * r;
    if (sfCamera && sfCamera->autoMove) {
        const float length = std::sqrt(n.x * n.x + n.y * n.y);
        // Opposite normals can cancel out to zero, which has no direction to divide into; the
        // target then stays where it is.
        if (length == 0) return;
        q += platform::Vec3(-n.x, n.y, 0) / length * platform::Time::fixedDeltaTime() *
             sfCamera->movementDamping * 4;
    }
    // The contacts are flat, so the target keeps its own depth.
    target->setPosition({q.x, q.y, target->position().z});
}

void KynematicMovementLimiter::reflect(platform::TypeBuilder<KynematicMovementLimiter>& type) {
    type.name("VantorGame.KynematicMovementLimiter")
        .field("target", &KynematicMovementLimiter::target)
        .field("tagToCheck", &KynematicMovementLimiter::tagToCheck)
        .field("circleCollider", &KynematicMovementLimiter::circleCollider)
        .field("sfCamera", &KynematicMovementLimiter::sfCamera);
}

}  // namespace VantorGame
