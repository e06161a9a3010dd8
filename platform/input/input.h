#pragma once
// Touches, keys, game pad buttons and sticks, and pointer events of the current frame. The
// window's events and the scripted ones of tests go through the same calls (applyTouch,
// applyKey, applyButton, applyAxis), so a simulated touch or pad behaves exactly like a real one.
//
//   Input::simulateTouch(0, {1079, 960}, TouchPhase::Began);  // seen in the next frame
//   for (int i = 0; i < Input::touchCount(); ++i) steer(Input::getTouch(i));
//   if (Input::getKeyDown(KeyCode::Escape)) back();

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/input/gamepad.h"
#include "platform/input/key_code.h"
#include "platform/input/pointer_event.h"
#include "platform/input/touch.h"

namespace platform {

class Input {
public:
    // A pointer that moves this far from where it went down starts a drag.
    static constexpr float kDragThreshold = 10;

    [[nodiscard]] static int touchCount();
    // Touches in the order they began; throws std::out_of_range for a bad index.
    [[nodiscard]] static const Touch& getTouch(int index);
    [[nodiscard]] static const std::vector<Touch>& touches();
    // Every phase the fingers went through this frame, in the order they happened: a press
    // and release inside one frame is a Began then an Ended, though touches() shows only
    // the end.
    [[nodiscard]] static const std::vector<Touch>& touchChanges();

    // Held now / went down this frame / went up this frame.
    [[nodiscard]] static bool getKey(KeyCode key);
    [[nodiscard]] static bool getKeyDown(KeyCode key);
    [[nodiscard]] static bool getKeyUp(KeyCode key);

    // Game pad buttons, held now / went down this frame / went up this frame. Every pad
    // connected counts: a button is held while any pad holds it.
    [[nodiscard]] static bool getButton(PadButton button);
    [[nodiscard]] static bool getButtonDown(PadButton button);
    [[nodiscard]] static bool getButtonUp(PadButton button);
    // A stick's position, -1 to 1; 0 inside its dead zone.
    [[nodiscard]] static float getAxis(PadAxis axis);
    // -1 or 1 in the frame the stick went past half-way that way, else 0: the stick pushed like
    // a d-pad, as menus read it.
    [[nodiscard]] static int getAxisPushed(PadAxis axis);

    // Asks the pads to shake; of the requests since the last take, the strongest wins. Pads
    // without motors, and runs without pads, leave it unanswered.
    static void rumble(Rumble request);
    [[nodiscard]] static std::optional<Rumble> takeRumble();

    // This frame's pointer events, for the UI toolkit.
    [[nodiscard]] static const std::vector<PointerEvent>& pointerEvents();

    // Starts a frame once per frame number: ended touches go, the others become stationary,
    // the per-frame keys and pointer events are cleared, and the scripted events queued since
    // the last frame are applied.
    static void beginFrame(std::uint64_t frame);
    static void applyTouch(int fingerId, Vec2 position, TouchPhase phase);
    static void applyKey(KeyCode key, bool down);
    static void applyButton(PadButton button, bool down);
    static void applyAxis(PadAxis axis, float value);

    // Scripted input for tests and the bot, applied at the start of the next frame.
    // A Stationary phase is ignored: a touch that does not move becomes stationary by itself.
    static void simulateTouch(int fingerId, Vec2 position, TouchPhase phase);
    static void simulateKeyDown(KeyCode key);
    static void simulateKeyUp(KeyCode key);
    // Down in the next frame, up in the one after.
    static void simulateKeyPress(KeyCode key);
    static void simulateButtonDown(PadButton button);
    static void simulateButtonUp(PadButton button);
    static void simulateAxis(PadAxis axis, float value);

    // Cancels every touch still down, releases every held key and pad button and centres the
    // sticks, as when the window loses focus: what is let go elsewhere never reports it.
    static void cancelAll();

    // Forgets every touch, key, pad state, rumble request and queued event.
    static void reset();
};

// Starts each frame's input when there is no window (the window system does the same).
class InputSystem final : public EngineSystem {
public:
    InputSystem() { Input::reset(); }
    void pollEvents(Application& app) override;
};

}  // namespace platform
