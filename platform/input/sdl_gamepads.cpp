/*
 * Turns SDL's controller events into Input's button and axis calls. Device events open pads and
 * close them, keyed by SDL's instance id; button and axis events are matched to an open pad by
 * that id and stored in its own state. setButton and setAxis then combine that control over pads_
 * and pass the result to Input, so they work only on a pad that is in the list. Triggers arrive as
 * axes but leave as buttons, through moveTrigger.
 */
#include "platform/input/sdl_gamepads.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/input/input.h"

namespace platform {
namespace {

// A trigger presses past half its travel and lets go below 0.4, so one held near the middle
// does not chatter.
constexpr float kTriggerPress = 0.5f;
constexpr float kTriggerRelease = 0.4f;

// In PadButton order.
constexpr std::array<SDL_GameControllerButton, kPadButtonCount> kSdlButtons{
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_INVALID,
    SDL_CONTROLLER_BUTTON_INVALID,
};

// None for SDL's paddles and the like.
std::optional<PadButton> padButtonOf(Uint8 button) {
    // The trigger entries of the table are SDL_CONTROLLER_BUTTON_INVALID, which is -1, so no Uint8
    // can match them.
    for (int i = 0; i < kPadButtonCount; ++i) {
        if (kSdlButtons[static_cast<std::size_t>(i)] == button) return static_cast<PadButton>(i);
    }
    return std::nullopt;
}

// -1 to 1 with the dead zone taken out; SDL's y grows downwards, ours upwards.
float stickValue(Sint16 raw, bool flip) {
    // The clamp catches -32768, which would come out slightly below -1.
    const float v = clamp(static_cast<float>(raw) / 32767.0f, -1, 1) * (flip ? -1.0f : 1.0f);
    // What lies beyond the dead zone is stretched back to the full range, so the value starts from
    // 0 instead of jumping to 0.25. A raw 16384 is about 0.5: 0.25 beyond the zone, divided by
    // 0.75, gives about 0.33.
    const float beyond = std::fabs(v) - SdlGamepads::kStickDeadZone;
    if (beyond <= 0) return 0;
    return std::copysign(beyond / (1 - SdlGamepads::kStickDeadZone), v);
}

}  // namespace

SDL_GameControllerButton sdlButtonOf(PadButton button) {
    return kSdlButtons[static_cast<std::size_t>(button)];
}

bool SdlGamepads::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here SDL's which is a device index, good only for opening; in the removed, button
            // and axis events it is the instance id.
            open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMAPPED:
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* pad = find(event.cbutton.which);
            const std::optional<PadButton> button = padButtonOf(event.cbutton.button);
            if (pad != nullptr && button) {
                setButton(*pad, *button, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            // Consumed even when the pad is not open or the button has no PadButton, so the caller
            // looks no further.
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (Pad* pad = find(event.caxis.which)) {
                moveAxis(*pad, static_cast<SDL_GameControllerAxis>(event.caxis.axis),
                         event.caxis.value);
            }
            return true;
        default:
            return false;
    }
}

void SdlGamepads::rumble(const Rumble& request) const {
    // Both motors get the same strength, scaled to SDL's 16 bits: 0.5 becomes 32768 and 1 becomes
    // 65535. Negative seconds count as 0, since the cast to unsigned would make them a huge
    // duration.
    const auto motor = static_cast<Uint16>(std::lround(clamp01(request.strength) * 65535.0f));
    const auto milliseconds =
        static_cast<Uint32>(std::lround(std::max(request.seconds, 0.0f) * 1000));
    for (const Pad& pad : pads_) {
        if (SDL_GameControllerHasRumble(pad.controller) == SDL_TRUE) {
            SDL_GameControllerRumble(pad.controller, motor, motor, milliseconds);
        }
    }
}

void SdlGamepads::open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::error(std::string("input: a game controller cannot be opened: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // The instance id is known only after opening, so a pad already in the list is found out here
    // and the extra opening given back.
    if (find(id) != nullptr) {
        SDL_GameControllerClose(controller);  // opened twice: SDL counts the openings
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    pads_.push_back({controller, id, name != nullptr ? name : "unnamed pad"});
    // Taken after the push, which may move the whole vector. The pad must also be in pads_ before
    // its state is read, because setButton and setAxis combine only what the list holds.
    Pad& pad = pads_.back();
    Log::info("input: game controller connected: " + pad.name);
    // What it already holds sends no event.
    for (int i = 0; i < SDL_CONTROLLER_BUTTON_MAX; ++i) {
        const auto sdl = static_cast<SDL_GameControllerButton>(i);
        if (SDL_GameControllerGetButton(controller, sdl) == 0) continue;
        if (const std::optional<PadButton> button = padButtonOf(static_cast<Uint8>(i))) {
            setButton(pad, *button, true);
        }
    }
    for (int i = 0; i < SDL_CONTROLLER_AXIS_MAX; ++i) {
        const auto sdl = static_cast<SDL_GameControllerAxis>(i);
        // Goes through moveAxis like an event, so a trigger already pulled past half when the pad
        // is opened counts as pressed.
        moveAxis(pad, sdl, SDL_GameControllerGetAxis(controller, sdl));
    }
}

void SdlGamepads::close(SDL_JoystickID id) {
    Pad* pad = find(id);
    if (pad == nullptr) return;
    // What it held is let go, as if released.
    for (int i = 0; i < kPadButtonCount; ++i) setButton(*pad, static_cast<PadButton>(i), false);
    // The releases must come before the erase: they write through pad and recombine over pads_. A
    // button another pad still holds therefore stays down in Input, and a stick falls back to the
    // other pads' furthest value.
    for (int i = 0; i < kPadAxisCount; ++i) setAxis(*pad, static_cast<PadAxis>(i), 0);
    Log::info("input: game controller disconnected: " + pad->name);
    SDL_GameControllerClose(pad->controller);
    // From here pad no longer points at this pad, so its name and controller are used above.
    std::erase_if(pads_, [id](const Pad& p) { return p.id == id; });
}

SdlGamepads::Pad* SdlGamepads::find(SDL_JoystickID id) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    // The pointer holds only until pads_ next grows or shrinks.
    return it != pads_.end() ? &*it : nullptr;
}

void SdlGamepads::setButton(Pad& pad, PadButton button, bool down) {
    const auto i = static_cast<std::size_t>(button);
    // Stored before combining, so the search below sees the new state. If two pads hold a button
    // and one lets go, held is still true and Input hears no release.
    pad.buttons[i] = down;
    const bool held =
        std::any_of(pads_.begin(), pads_.end(), [i](const Pad& p) { return p.buttons[i]; });
    Input::applyButton(button, held);
}

void SdlGamepads::setAxis(Pad& pad, PadAxis axis, float value) {
    const auto i = static_cast<std::size_t>(axis);
    pad.axes[i] = value;
    // The sign is kept while the size decides: 0.5 on one pad and -0.8 on another give -0.8. On a
    // tie the pad earlier in the list wins, and with every stick at rest the result is 0.
    float furthest = 0;
    for (const Pad& p : pads_) {
        if (std::fabs(p.axes[i]) > std::fabs(furthest)) furthest = p.axes[i];
    }
    Input::applyAxis(axis, furthest);
}

void SdlGamepads::moveAxis(Pad& pad, SDL_GameControllerAxis axis, Sint16 raw) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            setAxis(pad, PadAxis::LeftX, stickValue(raw, false));
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            setAxis(pad, PadAxis::LeftY, stickValue(raw, true));
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            setAxis(pad, PadAxis::RightX, stickValue(raw, false));
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            setAxis(pad, PadAxis::RightY, stickValue(raw, true));
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            moveTrigger(pad, PadButton::LeftTrigger, static_cast<float>(raw) / 32767.0f);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            moveTrigger(pad, PadButton::RightTrigger, static_cast<float>(raw) / 32767.0f);
            break;
        default:
            break;
    }
}

void SdlGamepads::moveTrigger(Pad& pad, PadButton trigger, float travel) {
    // Between the two limits the trigger keeps its state: 0.5 presses it, a drop to 0.45 changes
    // nothing, and 0.39 releases it.
    const bool held = pad.buttons[static_cast<std::size_t>(trigger)];
    if (!held && travel >= kTriggerPress) setButton(pad, trigger, true);
    if (held && travel < kTriggerRelease) setButton(pad, trigger, false);
}

}  // namespace platform
