#pragma once
// The bot's thumb on a racer, in viewport units: put down where it would be over the racer's
// lane, slid so that the drag puts the racer where a plan wants it, and put down afresh at the
// other side of the screen when a slide would run off it. Where its touches go is the
// caller's (the screen's input for the player's bot, a finger of its own for a rival).

#include <optional>

#include "platform/core/math.h"
#include "platform/input/input.h"

namespace VantorGame {

class BotThumb {
public:
    // Takes the thumb's touches.
    class Hand {
    public:
        virtual void touch(platform::TouchPhase phase, platform::Vec2 viewport) = 0;

    protected:
        ~Hand() = default;
    };

    // Where a plan should start from: where the last slide is sending the racer, for the
    // couple of frames it takes, else where it stands. Once per frame.
    [[nodiscard]] float PlanFrom(float racerZ);
    // Puts the thumb down, or slides it so that the racer goes to `steerZ`.
    void Steer(float racerZ, float steerZ, float moveSensibility, Hand& hand);
    void Lift(Hand& hand);
    [[nodiscard]] bool IsDown() const { return down_; }
    // Viewport units.
    [[nodiscard]] platform::Vec2 Position() const { return finger_; }

private:
    void PutDown(platform::Vec2 viewport, Hand& hand);

    bool down_ = false;
    bool adopted_ = false;
    platform::Vec2 finger_;
    std::optional<float> regrip_;  // where to put the thumb down after it ran out of screen
    float anchorZ_ = 0;
    float anchorX_ = 0;
    // Where the last slide puts the racer, and for how many more frames it is on its way.
    float commandedZ_ = 0;
    int slideFrames_ = 0;
};

}  // namespace VantorGame
