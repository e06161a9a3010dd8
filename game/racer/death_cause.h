#pragma once
// What a racer died of, as the race knows it from the contact that killed it, in words for
// the player's lose popup and for the level checks' reports.

#include <string>

#include "game/colours/point.h"

namespace platform {
class Collider;
}

namespace VantorGame {

struct DeathCause {
    enum class Kind { Unknown, Target, KillZone, Fire, Board, Fall };
    Kind kind = Kind::Unknown;
    // For a target: its colour, and the racer's when it ran in.
    Point::eCOLOR_POINT targetColor = Point::YELLOW;
    Point::eCOLOR_POINT racerColor = Point::YELLOW;

    // The deadly volume the racer ran into: a target's block, a fire jet's flames or a kill
    // zone.
    [[nodiscard]] static DeathCause of(const platform::Collider& volume,
                                       Point::eCOLOR_POINT racerColor);
};

// One short line for the lose popup ("Blue can't break red", "Fire!"); empty when unknown.
[[nodiscard]] std::string forPlayer(const DeathCause& cause);
// For the level checks' reports ("ran into a red target as blue", "burnt by a fire jet").
[[nodiscard]] std::string forReport(const DeathCause& cause);

}  // namespace VantorGame
