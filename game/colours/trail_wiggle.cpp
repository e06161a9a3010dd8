/*
 * Sets the node's local position from the time since it was enabled, replacing any earlier offset.
 */
#include "game/colours/trail_wiggle.h"

#include <cmath>

#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace VantorGame {
namespace {

constexpr float kTurn = 6.2831853f;

// -1 to 1 over a turn, as a sine does, but in straight strokes.
float triangle(float turns) {
    // Taking the floor away brings a negative phase into range too: -0.25 becomes 0.75.
    const float t = turns - std::floor(turns);
    // Starts at 0 like a sine: 0.125 gives 0.5, 0.5 gives 0 and 0.875 gives -0.5.
    return t < 0.25f ? 4 * t : t < 0.75f ? 2 - 4 * t : 4 * t - 4;
}

}  // namespace

void TrailWiggle::onEnable() {
    time_ = 0;
    // Placed at once, so the last flight's offset does not linger until the first update.
    Place();
}

void TrailWiggle::update() {
    time_ += platform::Time::deltaTime();
    Place();
}

void TrailWiggle::Place() {
    const float turns = time_ * frequency + phase;
    const float along = zigzag ? triangle(turns) : std::sin(turns * kTurn);
    // A quarter turn ahead makes the triangle start at 1, as the cosine does.
    const float across = zigzag ? triangle(turns + 0.25f) : std::cos(turns * kTurn);
    node()->setLocalPosition(axis * along + cosineAxis * across);
}

void TrailWiggle::reflect(platform::TypeBuilder<TrailWiggle>& type) {
    type.name("VantorGame.TrailWiggle")
        .field("axis", &TrailWiggle::axis, platform::Vec3{0, 0, 0.4f})
        .field("cosineAxis", &TrailWiggle::cosineAxis)
        .field("frequency", &TrailWiggle::frequency, 6.0f)
        .field("phase", &TrailWiggle::phase)
        .field("zigzag", &TrailWiggle::zigzag);
}

}  // namespace VantorGame
