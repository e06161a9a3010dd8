/*
 * Repaints the trails and particles of a worn look in one colour, changing red, green and blue and
 * leaving each element's own opacity as it was.
 */
#include "game/colours/bullet_trail.h"

#include "platform/core/type_registry.h"

namespace VantorGame {
namespace {

platform::Color tinted(platform::Color color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

}  // namespace

void BulletTrail::SetColor(platform::Color color) {
    for (const auto& trail : trails) {
        if (!trail) continue;
        trail->startColor = tinted(color, trail->startColor.a);
        trail->endColor = tinted(color, trail->endColor.a);
    }
    for (const auto& system : particles) {
        if (!system) continue;
        // With a list of start colours only the first entry is repainted and startColor is left
        // alone; front() is valid only because the empty list is handled here.
        if (system->startColors.empty()) {
            system->startColor = tinted(color, system->startColor.a);
        } else {
            system->startColors.front() = tinted(color, system->startColors.front().a);
        }
    }
}

void BulletTrail::reflect(platform::TypeBuilder<BulletTrail>& type) {
    type.name("VantorGame.BulletTrail")
        .field("trails", &BulletTrail::trails)
        .field("particles", &BulletTrail::particles)
        .field("hidesBulletTrail", &BulletTrail::hidesBulletTrail, true);
}

}  // namespace VantorGame
