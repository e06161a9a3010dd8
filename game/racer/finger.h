#pragma once
// A finger of one racer's own: touches that something other than the screen gives that racer
// alone (a rival's brain), read by the racer as it reads the screen's, one frame after they
// were given. The screen's fingers never reach a racer that has one.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/input/input.h"

namespace VantorGame {

class Finger : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<Finger>& type);

    // The finger's identifier in the touches it gives.
    static constexpr int kFingerId = 0;

    // Screen pixels, as a real finger's.
    void press(platform::Vec2 position);
    void slide(platform::Vec2 position);
    void lift();
    [[nodiscard]] bool isDown() const { return down_; }

    // This frame's touch, if the finger is down or was lifted since the last frame.
    [[nodiscard]] const std::vector<platform::Touch>& touches() const { return touches_; }
    // Called once per frame by whoever drives the finger, before it presses, slides or
    // lifts: what was given in the last frame has been read, and a held finger is stationary.
    void nextFrame();

private:
    void give(platform::TouchPhase phase);

    std::vector<platform::Touch> touches_;
    platform::Vec2 position_;
    bool down_ = false;
};

}  // namespace VantorGame
