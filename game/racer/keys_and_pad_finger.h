#pragma once
// Steering without the screen: the left and right arrow keys and the space bar, or a game
// pad's d-pad or left stick and its fire buttons (A, X, Y or a trigger; B is the back key),
// move a finger of their own on the screen, through the same touch path as a real finger, so
// all of them play the same. Steering or firing holds the finger down (and so fires); steering
// slides it sideways, a stick as fast as it is pushed. Only while the race's racer runs and
// game time goes on; on a character's node, only when it is that racer.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace VantorGame {

class ControlPlayer;

class KeysAndPadFinger : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<KeysAndPadFinger>& type);

    // Well above the ids the platform gives real fingers and the mouse.
    static constexpr int kFingerId = 64;

    // Screen widths per second that an arrow, the d-pad or a stick pushed all the way slides
    // the finger.
    float slideSpeed = 1.2f;
    // Where the finger goes down, in viewport units.
    platform::Vec2 downAt{0.5f, 0.5f};

    void awake() override;
    void update() override;
    void onDisable() override;

private:
    void Lift();

    platform::Ref<ControlPlayer> own_;  // the character this node is, if it is one
    bool down_ = false;
    int direction_ = 0;  // the way the finger last slid: -1 left, 1 right, 0 none yet
    platform::Vec2 position_;
};

}  // namespace VantorGame
