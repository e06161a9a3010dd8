#pragma once
// Desktop steering: the left and right arrow keys and the space bar move a finger of their
// own on the screen, through the same touch path as a real finger, so both play the same.
// Holding any of them holds the finger down (and so fires); the arrows slide it sideways.
// Only while the race's racer runs; on a character's node, only when it is that racer.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace VantorGame {

class KeyboardFinger : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<KeyboardFinger>& type);

    // Well above the ids the platform gives real fingers and the mouse.
    static constexpr int kFingerId = 64;

    // Screen widths per second that an arrow slides the finger.
    float slideSpeed = 1.2f;
    // Where the finger goes down, in viewport units.
    platform::Vec2 downAt{0.5f, 0.5f};

    void update() override;
    void onDisable() override;

private:
    void Lift();

    bool down_ = false;
    int direction_ = 0;  // the arrow the finger last slid along: -1 left, 1 right, 0 none yet
    platform::Vec2 position_;
};

}  // namespace VantorGame
