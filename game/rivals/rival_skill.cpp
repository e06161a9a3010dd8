/*
 * Blends two skills field by field and registers the fields with their defaults.
 */
#include "game/rivals/rival_skill.h"

#include <algorithm>

#include "platform/core/type_registry.h"

namespace VantorGame {

RivalSkill RivalSkill::Between(const RivalSkill& low, const RivalSkill& high, float share) {
    // A share of 1.5 counts as 1, so the result never passes either end.
    const float t = std::clamp(share, 0.0f, 1.0f);
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    // The values are matched by position, so their order must stay that of the fields in
    // RivalSkill.
    return {mix(low.reactionSeconds, high.reactionSeconds), mix(low.aimSpread, high.aimSpread),
            mix(low.worseLaneChance, high.worseLaneChance), mix(low.speedShare, high.speedShare)};
}

void RivalSkill::reflect(platform::TypeBuilder<RivalSkill>& type) {
    type.name("VantorGame.RivalSkill")
        .field("reactionSeconds", &RivalSkill::reactionSeconds, 0.3f)
        .field("aimSpread", &RivalSkill::aimSpread, 1.0f)
        .field("worseLaneChance", &RivalSkill::worseLaneChance, 0.2f)
        .field("speedShare", &RivalSkill::speedShare, 0.95f);
}

}  // namespace VantorGame
