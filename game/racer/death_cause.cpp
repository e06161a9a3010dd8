/*
 * Turns the contact that killed a racer into a cause, and a cause into words. DeathCause::of
 * searches upwards from the collider's node for a component that tells what was hit, and keeps the
 * colours beside the kind. forPlayer and forReport then switch on that kind, reading the colours
 * just for a target. Both also word Fall, which DeathCause::of never returns.
 */
#include "game/racer/death_cause.h"

#include <cctype>

#include "game/colours/finish.h"
#include "game/track/fire.h"
#include "platform/core/node.h"
#include "platform/physics/collider.h"

namespace VantorGame {

namespace {

std::string capitalised(std::string word) {
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF, which a plain char may hold.
    if (!word.empty())
        word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}

}  // namespace

DeathCause DeathCause::of(const platform::Collider& volume, Point::eCOLOR_POINT racerColor) {
    DeathCause cause;
    cause.racerColor = racerColor;
    const platform::Node& node = *volume.node();
    if (const Point* target = node.getComponentInParent<Point>()) {
        // A Finish turns up in the same search for a Point, so this cast is what tells the board
        // from a target.
        cause.kind = dynamic_cast<const Finish*>(target) != nullptr ? Kind::Board : Kind::Target;
        cause.targetColor = target->pointColor;
    } else if (node.getComponentInParent<Fire>() != nullptr) {
        cause.kind = Kind::Fire;
    } else {
        // Whatever has neither a Point nor a Fire at or above it ends up here, so another kind of
        // deadly volume needs its own test before this branch.
        cause.kind = Kind::KillZone;
    }
    return cause;
}

std::string forPlayer(const DeathCause& cause) {
    switch (cause.kind) {
        case DeathCause::Kind::Target:
            if (cause.targetColor == cause.racerColor)
                return "Shoot the " + std::string(colorName(cause.targetColor)) + " block!";
            return capitalised(colorName(cause.racerColor)) + " can't break " +
                   colorName(cause.targetColor);
        case DeathCause::Kind::KillZone:
            return "Keep off the embers!";
        case DeathCause::Kind::Fire:
            return "Fire!";
        case DeathCause::Kind::Board:
            return "Steer past the board";
        case DeathCause::Kind::Fall:
            return "Fell off the track";
        case DeathCause::Kind::Unknown:
            break;
    }
    return "";
}

std::string forReport(const DeathCause& cause) {
    switch (cause.kind) {
        case DeathCause::Kind::Target:
            return std::string("ran into a ") + colorName(cause.targetColor) + " target as " +
                   colorName(cause.racerColor);
        case DeathCause::Kind::KillZone:
            return "ran into a kill zone";
        case DeathCause::Kind::Fire:
            return "burnt by a fire jet";
        case DeathCause::Kind::Board:
            return "ran into the finish board";
        case DeathCause::Kind::Fall:
            return "fell off the track";
        case DeathCause::Kind::Unknown:
            break;
    }
    return "stopped running";
}

}  // namespace VantorGame
