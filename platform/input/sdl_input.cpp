/*
 * Sorts SDL's events into Input's touches and keys, offering each to the game pads first. Fingers
 * get small numbers that last from press to release, and the left mouse button acts as one more
 * finger with a fixed number. Both kinds of position are turned into drawable pixels from the
 * bottom-left, less the screen origin, before they reach Input::applyTouch.
 */
#include "platform/input/sdl_input.h"

#include "platform/input/input.h"

namespace platform {
namespace {

constexpr int kMouseFinger = 0;

KeyCode keyCodeOf(SDL_Keycode key) {
    // Relies on SDL's letters and KeyCode's letters both running without gaps: SDLK_c is 2 past
    // SDLK_a, so it gives KeyCode::C. The digits below work the same way.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        default:
            return KeyCode::None;
    }
}

// Window coordinates from the top-left to drawable pixels from the bottom-left.
Vec2 fromWindow(SDL_Window* window, float x, float y) {
    // Starting at 1 keeps the divisions below from dividing by zero if SDL fills nothing in.
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    const float sx = static_cast<float>(dw) / static_cast<float>(ww);
    const float sy = static_cast<float>(dh) / static_cast<float>(wh);
    // The scale matters where a window unit covers several pixels. With a 500 x 1000 window drawn
    // at 1000 x 2000, (100, 0) becomes (200, 1999) and (100, 999) becomes (200, 1).
    return {x * sx, static_cast<float>(dh) - 1 - y * sy};
}

TouchPhase fingerPhase(Uint32 type) {
    if (type == SDL_FINGERDOWN) return TouchPhase::Began;
    if (type == SDL_FINGERUP) return TouchPhase::Ended;
    return TouchPhase::Moved;
}

}  // namespace

int SdlInput::fingerIdFor(SDL_FingerID sdlFinger, bool beginning) {
    if (auto found = fingers_.find(sdlFinger); found != fingers_.end()) return found->second;
    // A move or release of an unknown finger, such as one dropped by forgetFingers, gets no
    // number, and handle skips it.
    if (!beginning) return -1;
    // The lowest number no finger (nor the mouse) holds, as phones number fingers.
    auto taken = [this](int candidate) {
        for (const auto& [sdl, held] : fingers_) {
            if (held == candidate) return true;
        }
        return false;
    };
    // With 1 and 2 held, lifting 1 frees it, so the next finger is 1 again and not 3.
    int id = kMouseFinger + 1;
    while (taken(id)) ++id;
    fingers_[sdlFinger] = id;
    return id;
}

bool SdlInput::handle(const SDL_Event& event, SDL_Window* window) {
    if (gamepads_.handle(event)) return true;
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int dw = 1, dh = 1;
            SDL_GL_GetDrawableSize(window, &dw, &dh);
            const int id = fingerIdFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) return true;
            // SDL gives finger positions as shares of the window, 0 to 1, so they scale straight
            // by the drawable size: y 0.25 at a height of 2000 is 1500.
            const Vec2 position = Vec2{event.tfinger.x * static_cast<float>(dw),
                                       (1 - event.tfinger.y) * static_cast<float>(dh)} -
                                  origin_;
            Input::applyTouch(id, position, fingerPhase(event.type));
            // Erased only after the release has gone out under its number; the next finger may
            // then take it.
            if (event.type == SDL_FINGERUP) fingers_.erase(event.tfinger.fingerId);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report touches as mouse events under this id; they already came as
            // finger events and would count twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return true;
            Input::applyTouch(
                kMouseFinger,
                fromWindow(window, static_cast<float>(event.button.x),
                           static_cast<float>(event.button.y)) -
                    origin_,
                event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended);
            return true;
        case SDL_MOUSEMOTION:
            // Moves count only while the left button is down, so a hovering mouse makes no touch.
            if (event.motion.which != SDL_TOUCH_MOUSEID &&
                (event.motion.state & SDL_BUTTON_LMASK) != 0) {
                Input::applyTouch(kMouseFinger,
                                  fromWindow(window, static_cast<float>(event.motion.x),
                                             static_cast<float>(event.motion.y)) -
                                      origin_,
                                  TouchPhase::Moved);
            }
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key's automatic repeats are dropped, so they do not reach Input as new
            // presses.
            if (event.key.repeat == 0) {
                if (KeyCode key = keyCodeOf(event.key.keysym.sym); key != KeyCode::None) {
                    Input::applyKey(key, event.type == SDL_KEYDOWN);
                }
            }
            return true;
        default:
            return false;
    }
}

}  // namespace platform
