#pragma once
// A game pad that exists only inside SDL (its virtual joystick), which the game sees as any pad
// plugged in: SDL's game controller layer maps it, the window's event loop opens it and its
// presses come through the same events as a real pad's. Values set here reach the game at the
// next frame's events. It shakes where the game asks, and keeps what it was asked.
//
//   platform::VirtualPad pad;          // after the window system is made
//   pad.setButton(PadButton::A, true);
//   h.step();                          // Input::getButtonDown(PadButton::A)

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "platform/input/gamepad.h"

namespace platform {

class VirtualPad {
public:
    // The two motors' speeds, 0 to 65535, as SDL passed them on.
    struct MotorSpeeds {
        int low = 0;
        int high = 0;
    };

    // Plugs the pad in; throws std::runtime_error naming SDL's reason when it cannot.
    explicit VirtualPad(std::string name = "Virtual Pad");
    ~VirtualPad();  // unplugs it
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void setButton(PadButton button, bool down);  // the triggers all the way or not at all
    void setAxis(PadAxis axis, float value);      // -1 to 1, y up
    void unplug();

    // Every change of the motors, a stop included.
    [[nodiscard]] const std::vector<MotorSpeeds>& rumbles() const { return rumbles_; }

private:
    static int SDLCALL onRumble(void* self, Uint16 low, Uint16 high);

    std::string name_;
    int deviceIndex_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    std::vector<MotorSpeeds> rumbles_;
};

}  // namespace platform
