#pragma once
// A game pad's controls, named as SDL's game controller names them for every pad its mapping
// database knows (the layout of an Xbox pad: A is the bottom face button, B the right one).
// The triggers count as buttons, pressed past half-way.

namespace platform {

enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftTrigger,
    RightTrigger,
};

inline constexpr int kPadButtonCount = static_cast<int>(PadButton::RightTrigger) + 1;

// Sticks, -1 to 1: x to the right, y up.
enum class PadAxis { LeftX, LeftY, RightX, RightY };

inline constexpr int kPadAxisCount = static_cast<int>(PadAxis::RightY) + 1;

// A request to shake the pads: strength 0 to 1, for a number of seconds.
struct Rumble {
    float strength = 0;
    float seconds = 0;
};

}  // namespace platform
