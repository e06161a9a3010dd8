#pragma once
// The bot's finger on the game's screens: between races it taps the buttons a player taps
// to go on playing (Collect and Next at the end of a level, Retry or Continue after a loss,
// Play in the main menu), through the same touch path as a real finger.

#include <string_view>

#include "platform/core/math.h"

namespace VantorGame {

class MenuFinger {
public:
    static constexpr int kFingerId = 66;
    // Seconds between taps, long enough for a screen to open.
    static constexpr float kPause = 0.6f;

    // After a loss, watch the video and continue rather than retry.
    bool continues = false;

    // Once per frame while the racer is not running.
    void update(float dt);
    // Lifts a finger that is down.
    void release();

private:
    bool down_ = false;
    platform::Vec2 at_;
    float wait_ = kPause;
};

}  // namespace VantorGame
