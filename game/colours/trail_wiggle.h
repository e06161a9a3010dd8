#pragma once
// Swings its node to and fro beside the bullet it rides on, so that a trail on it draws a
// zigzag or, with a second axis a quarter of a turn behind, a helix. Each flight starts at
// the same phase.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace VantorGame {

class TrailWiggle : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<TrailWiggle>& type);

    // Local offset at the top of a swing.
    platform::Vec3 axis{0, 0, 0.4f};
    // Local offset a quarter of a swing later (a circle with axis); zero for a line.
    platform::Vec3 cosineAxis;
    // Swings per second of game time.
    float frequency = 6;
    // Where a flight starts, in turns (0.5 is half a swing on).
    float phase = 0;
    // Straight strokes between the turns instead of a wave.
    bool zigzag = false;

    void onEnable() override;
    void update() override;

private:
    void Place();

    float time_ = 0;
};

}  // namespace VantorGame
