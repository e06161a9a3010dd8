#pragma once
// How well a rival plays: how late it reacts, how wide its shots go, how often it takes a
// worse lane than the one it sees is best, and how fast it runs for the level's run speed.

#include "platform/core/reflect.h"

namespace VantorGame {

struct RivalSkill {
    static void reflect(platform::TypeBuilder<RivalSkill>& type);

    // From seeing where to steer to the thumb sliding there.
    float reactionSeconds = 0.3f;
    // How far to either side of its lane its muzzle wanders, in world units.
    float aimSpread = 1;
    // The chance, each time it chooses (twice a second), of steering off its best way.
    float worseLaneChance = 0.2f;
    // Its run speed for the player's.
    float speedShare = 0.95f;

    // `share` (0 to 1) of the way from `low` to `high`.
    [[nodiscard]] static RivalSkill Between(const RivalSkill& low, const RivalSkill& high,
                                            float share);
};

}  // namespace VantorGame
