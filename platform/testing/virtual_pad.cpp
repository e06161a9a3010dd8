/*
 * Presents a pretend game pad to SDL and drives it from code. The constructor attaches a virtual
 * device and opens it, setButton and setAxis write into the open joystick, and SDL calls back with
 * rumble requests, which are recorded. joystick_ doubles as the plugged-in flag: once unplug
 * clears it, the setters and a second unplug return at once.
 */
#include "platform/testing/virtual_pad.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/math.h"
#include "platform/input/sdl_gamepads.h"

namespace platform {

VirtualPad::VirtualPad(std::string name) : name_(std::move(name)) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // A game controller type gets SDL's standard layout: button n is SDL's button n.
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name_.c_str();
    // SDL hands this pointer back to onRumble. Copying is deleted, so the address holds while the
    // pad is attached.
    desc.userdata = this;
    desc.Rumble = &VirtualPad::onRumble;
    deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex_ >= 0) joystick_ = SDL_JoystickOpen(deviceIndex_);
    if (joystick_ == nullptr) {
        throw std::runtime_error(std::string("virtual pad: SDL refused it: ") + SDL_GetError());
    }
}

VirtualPad::~VirtualPad() { unplug(); }

void VirtualPad::unplug() {
    if (joystick_ == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    // Device indexes move as pads come and go; the instance id does not.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // Instance ids are unique, so at most one entry matches and the shift of indexes after the
        // detach loses nothing.
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
}

void VirtualPad::setButton(PadButton button, bool down) {
    if (joystick_ == nullptr) return;
    // SDL treats the triggers as axes, so they must leave before the button lookup below.
    if (button == PadButton::LeftTrigger || button == PadButton::RightTrigger) {
        const auto axis = button == PadButton::LeftTrigger ? SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                                           : SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        SDL_JoystickSetVirtualAxis(joystick_, axis, down ? SDL_JOYSTICK_AXIS_MAX : 0);
        return;
    }
    SDL_JoystickSetVirtualButton(joystick_, sdlButtonOf(button), down ? 1 : 0);
}

void VirtualPad::setAxis(PadAxis axis, float value) {
    if (joystick_ == nullptr) return;
    const bool vertical = axis == PadAxis::LeftY || axis == PadAxis::RightY;
    int sdlAxis = SDL_CONTROLLER_AXIS_LEFTX;
    if (axis == PadAxis::LeftY) sdlAxis = SDL_CONTROLLER_AXIS_LEFTY;
    if (axis == PadAxis::RightX) sdlAxis = SDL_CONTROLLER_AXIS_RIGHTX;
    if (axis == PadAxis::RightY) sdlAxis = SDL_CONTROLLER_AXIS_RIGHTY;
    // LeftY at 0.5 becomes -0.5 and is sent as -16384; LeftX at 2 is clamped to 1 and sent as
    // 32767. The clamp keeps the Sint16 cast in range.
    const float sdlValue = clamp(value, -1, 1) * (vertical ? -1.0f : 1.0f);  // SDL's y is down
    SDL_JoystickSetVirtualAxis(joystick_, sdlAxis,
                               static_cast<Sint16>(std::lround(sdlValue * SDL_JOYSTICK_AXIS_MAX)));
}

int SDLCALL VirtualPad::onRumble(void* self, Uint16 low, Uint16 high) {
    static_cast<VirtualPad*>(self)->rumbles_.push_back({low, high});
    return 0;
}

}  // namespace platform
