/*
 * Swaps the colours of shared materials on enable and restores them on disable, using before_ as
 * the record between the two.
 */
#include "game/race/track_tint.h"

#include "platform/core/type_registry.h"

namespace VantorGame {

void TrackTint::onEnable() {
    before_.clear();
    for (const MaterialTint& tint : tints) {
        if (!tint.material) continue;
        // The old colour is saved before it is overwritten. Entries without a material are
        // skipped, so before_ can be shorter than tints.
        before_.push_back({tint.material, tint.material->color});
        tint.material->color = tint.color;
    }
}

void TrackTint::onDisable() {
    // Backwards, so that a material named twice ends with the colour it had first.
    for (auto it = before_.rbegin(); it != before_.rend(); ++it) it->material->color = it->color;
    before_.clear();
}

void MaterialTint::reflect(platform::TypeBuilder<MaterialTint>& type) {
    type.name("VantorGame.MaterialTint")
        .field("material", &MaterialTint::material)
        .field("color", &MaterialTint::color);
}

void TrackTint::reflect(platform::TypeBuilder<TrackTint>& type) {
    type.name("VantorGame.TrackTint").field("tints", &TrackTint::tints);
}

}  // namespace VantorGame
