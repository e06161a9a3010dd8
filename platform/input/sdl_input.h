#pragma once
// Turns SDL's touch, mouse, keyboard and game pad events into Input calls. SDL measures from
// the top-left corner of the window; this is the one place that flips to bottom-left pixels.
// On the desktop the left mouse button is finger 0.

#include <SDL2/SDL.h>

#include <unordered_map>

#include "platform/core/math.h"
#include "platform/input/sdl_gamepads.h"

namespace platform {

class SdlInput {
public:
    // True when the event was input and has been applied.
    bool handle(const SDL_Event& event, SDL_Window* window);
    // Fingers lifted while the window had no focus never report it; forget them all.
    void forgetFingers() { fingers_.clear(); }
    // Positions are taken relative to the screen's own area inside the window.
    void setScreenOrigin(float x, float y) { origin_ = {x, y}; }
    [[nodiscard]] SdlGamepads& gamepads() { return gamepads_; }

private:
    int fingerIdFor(SDL_FingerID sdlFinger, bool beginning);

    std::unordered_map<SDL_FingerID, int> fingers_;
    Vec2 origin_;
    SdlGamepads gamepads_;
};

}  // namespace platform
