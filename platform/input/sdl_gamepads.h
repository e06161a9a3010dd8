#pragma once
// Game pads through SDL's game controller layer, which names the controls of every pad its
// mapping database knows (SDL's own, plus any that $SDL_GAMECONTROLLERCONFIG or
// $SDL_GAMECONTROLLERCONFIG_FILE adds). Pads are opened as they are plugged in and closed as
// they go; each one's buttons and sticks reach Input combined with the others': a button is
// held while any pad holds it, a stick reads the pad that pushes it furthest.

#include <SDL2/SDL.h>

#include <array>
#include <string>
#include <vector>

#include "platform/input/gamepad.h"

namespace platform {

// SDL's name for one of our buttons; SDL_CONTROLLER_BUTTON_INVALID for the triggers, which
// SDL counts as axes.
[[nodiscard]] SDL_GameControllerButton sdlButtonOf(PadButton button);

class SdlGamepads {
public:
    // Where a stick starts to count, as a share of its travel: worn sticks rest a little off
    // centre.
    static constexpr float kStickDeadZone = 0.25f;

    // True when the event was a pad's and has been applied.
    bool handle(const SDL_Event& event);
    // Shakes every open pad that has motors.
    void rumble(const Rumble& request) const;
    [[nodiscard]] std::size_t count() const { return pads_.size(); }

private:
    struct Pad {
        SDL_GameController* controller;
        SDL_JoystickID id;
        std::string name;
        std::array<bool, kPadButtonCount> buttons{};
        std::array<float, kPadAxisCount> axes{};
    };

    void open(int deviceIndex);
    void close(SDL_JoystickID id);
    Pad* find(SDL_JoystickID id);
    void setButton(Pad& pad, PadButton button, bool down);
    void setAxis(Pad& pad, PadAxis axis, float value);
    void moveAxis(Pad& pad, SDL_GameControllerAxis axis, Sint16 raw);
    void moveTrigger(Pad& pad, PadButton trigger, float travel);

    // Pads stay open for the life of the process, as SDL's video does.
    std::vector<Pad> pads_;
};

}  // namespace platform
