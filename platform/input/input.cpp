/*
 * Keeps the whole input state in one static object and turns single events into what a frame can
 * ask about. beginFrame opens a frame: it clears what lasted one frame, then replays queued input.
 * The apply methods change the state at once and record presses, releases and touch changes, while
 * the simulate methods only queue events for the next frame. Each touch also drives a pointer,
 * from which presses, drags and clicks are derived.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>

#include "platform/core/application.h"

namespace platform {
namespace {

// The four scripted types are queued by the simulate methods and replayed in order through the
// public apply methods, so they follow the same rules as input applied directly.
struct ScriptedTouch {
    int fingerId;
    Vec2 position;
    TouchPhase phase;
};
struct ScriptedKey {
    KeyCode key;
    bool down;
};
struct ScriptedButton {
    PadButton button;
    bool down;
};
struct ScriptedAxis {
    PadAxis axis;
    float value;
};

using ScriptedEvent = std::variant<ScriptedTouch, ScriptedKey, ScriptedButton, ScriptedAxis>;

// How far a stick goes before it counts as pushed, for menus.
constexpr float kAxisPushed = 0.5f;

// One finger that is down. The press position stays fixed and measures the drag threshold; the
// last position is the base for each event's delta. Once set, dragging stays set until release.
struct PointerState {
    int pointerId;
    Vec2 pressPosition;
    Vec2 lastPosition;
    bool dragging;
};

struct InputState {
    std::vector<Touch> touches;
    std::vector<Touch> touchChanges;
    std::vector<PointerState> pointers;
    std::vector<PointerEvent> pointerEvents;
    // The held arrays last from frame to frame, while the down and up arrays mark changes and are
    // cleared by beginFrame.
    std::array<bool, kKeyCodeCount> held{};
    std::array<bool, kKeyCodeCount> down{};
    std::array<bool, kKeyCodeCount> up{};
    std::array<bool, kPadButtonCount> buttonHeld{};
    std::array<bool, kPadButtonCount> buttonDown{};
    std::array<bool, kPadButtonCount> buttonUp{};
    std::array<float, kPadAxisCount> axes{};
    std::array<float, kPadAxisCount> axesAtFrameStart{};
    std::optional<Rumble> rumble;
    std::vector<ScriptedEvent> scripted;
    std::vector<ScriptedEvent> applying;
    std::vector<KeyCode> pressNextFrame;
    std::vector<KeyCode> releaseNextFrame;
    std::uint64_t frame = 0;
    // Tells "no frame yet" from frame 0; without it a first beginFrame(0) would match the initial
    // number and do nothing.
    bool frameStarted = false;
};

InputState& state() {
    static InputState s;
    return s;
}

std::size_t keyIndex(KeyCode key) { return static_cast<std::size_t>(key); }
std::size_t buttonIndex(PadButton button) { return static_cast<std::size_t>(button); }
std::size_t axisIndex(PadAxis axis) { return static_cast<std::size_t>(axis); }

// The limit itself counts as pushed: 0.5 gives 1, 0.49 gives 0 and -0.7 gives -1.
int pushedSide(float value) {
    if (value >= kAxisPushed) return 1;
    if (value <= -kAxisPushed) return -1;
    return 0;
}

void applyScripted(const ScriptedEvent& event) {
    if (const auto* touch = std::get_if<ScriptedTouch>(&event)) {
        Input::applyTouch(touch->fingerId, touch->position, touch->phase);
    } else if (const auto* key = std::get_if<ScriptedKey>(&event)) {
        Input::applyKey(key->key, key->down);
    } else if (const auto* button = std::get_if<ScriptedButton>(&event)) {
        Input::applyButton(button->button, button->down);
    } else {
        // The last alternative is assumed, so a new kind of event needs a branch of its own above;
        // std::get would throw for it.
        const auto& axis = std::get<ScriptedAxis>(event);
        Input::applyAxis(axis.axis, axis.value);
    }
}

// Finds only a live touch. A finger lifted and put down again within a frame has two entries, and
// the finished one must not receive further moves.
Touch* findTouch(int fingerId) {
    for (Touch& t : state().touches) {
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended &&
            t.phase != TouchPhase::Canceled)
            return &t;
    }
    return nullptr;
}

// The delta is taken from the pointer's last position, so callers update that position only after
// sending the event.
void pointerEvent(PointerEventType type, PointerState& pointer, Vec2 position) {
    state().pointerEvents.push_back({type, pointer.pointerId, position,
                                     position - pointer.lastPosition, pointer.pressPosition});
}

void pointerMoved(int pointerId, Vec2 position) {
    for (PointerState& p : state().pointers) {
        if (p.pointerId != pointerId) continue;
        // Measured from the press and not from the last move, so small moves add up: two moves of
        // 0.6 of the threshold in one direction start a drag on the second, at 1.2.
        if (!p.dragging && (position - p.pressPosition).length() >= Input::kDragThreshold) {
            p.dragging = true;
            pointerEvent(PointerEventType::BeginDrag, p, position);
        }
        if (p.dragging && !(position == p.lastPosition))
            pointerEvent(PointerEventType::Drag, p, position);
        p.lastPosition = position;
    }
}

// Up comes first, then EndDrag for a drag or Click for a press that never became one. A cancelled
// press without a drag gives only Up.
void pointerReleased(int pointerId, Vec2 position, bool canceled) {
    auto& pointers = state().pointers;
    for (auto it = pointers.begin(); it != pointers.end(); ++it) {
        if (it->pointerId != pointerId) continue;
        pointerEvent(PointerEventType::Up, *it, position);
        if (it->dragging) {
            pointerEvent(PointerEventType::EndDrag, *it, position);
        } else if (!canceled) {
            pointerEvent(PointerEventType::Click, *it, position);
        }
        pointers.erase(it);
        // Leaves at once, since erasing has invalidated the iterator.
        return;
    }
}

}  // namespace

int Input::touchCount() { return static_cast<int>(state().touches.size()); }

const Touch& Input::getTouch(int index) {
    const auto& touches = state().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw std::out_of_range("Input::getTouch: no touch " + std::to_string(index) + " of " +
                                std::to_string(touches.size()));
    }
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return state().touches; }

const std::vector<Touch>& Input::touchChanges() { return state().touchChanges; }

bool Input::getKey(KeyCode key) { return state().held[keyIndex(key)]; }
bool Input::getKeyDown(KeyCode key) { return state().down[keyIndex(key)]; }
bool Input::getKeyUp(KeyCode key) { return state().up[keyIndex(key)]; }

bool Input::getButton(PadButton button) { return state().buttonHeld[buttonIndex(button)]; }
bool Input::getButtonDown(PadButton button) { return state().buttonDown[buttonIndex(button)]; }
bool Input::getButtonUp(PadButton button) { return state().buttonUp[buttonIndex(button)]; }

float Input::getAxis(PadAxis axis) { return state().axes[axisIndex(axis)]; }

int Input::getAxisPushed(PadAxis axis) {
    const InputState& s = state();
    const int now = pushedSide(s.axes[axisIndex(axis)]);
    // Reports a side only in the frame the stick reaches it. From -0.8 to 0.8 gives 1, holding 0.8
    // gives 0 from the next frame on, and falling back to 0.2 gives 0.
    return now != pushedSide(s.axesAtFrameStart[axisIndex(axis)]) ? now : 0;
}

void Input::rumble(Rumble request) {
    std::optional<Rumble>& pending = state().rumble;
    const Rumble asked{clamp01(request.strength), std::max(request.seconds, 0.0f)};
    // One request is kept until it is taken: the stronger wins, and the longer if equally strong.
    // With 0.5 for 1 second pending, 0.8 for 0.1 seconds replaces it, and a later 0.8 for 0.05
    // seconds is ignored.
    if (!pending || asked.strength > pending->strength ||
        (asked.strength == pending->strength && asked.seconds > pending->seconds))
        pending = asked;
}

std::optional<Rumble> Input::takeRumble() { return std::exchange(state().rumble, std::nullopt); }

const std::vector<PointerEvent>& Input::pointerEvents() { return state().pointerEvents; }

void Input::beginFrame(std::uint64_t frame) {
    InputState& s = state();
    // A second call for the same frame must not wipe the changes already recorded in it.
    if (s.frameStarted && s.frame == frame) return;
    s.frameStarted = true;
    s.frame = frame;
    s.touchChanges.clear();
    // Finished touches stay in the list for the rest of the frame in which they end and are
    // dropped here.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.down.fill(false);
    s.up.fill(false);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    // Taken before scripted events are applied, so that a scripted stick movement counts as a push
    // in this frame.
    s.axesAtFrameStart = s.axes;
    s.pointerEvents.clear();
    std::vector<KeyCode> release = std::move(s.releaseNextFrame);
    s.releaseNextFrame.clear();
    // Releases go before new presses, so a key simulated in two successive frames shows both an up
    // and a down in the second.
    for (KeyCode key : release) applyKey(key, false);
    // Swapped with a list kept for its room, so that scripted input allocates nothing once
    // warmed up; what is scripted while these apply waits for the next frame.
    s.applying.swap(s.scripted);
    s.scripted.clear();
    for (const auto& event : s.applying) applyScripted(event);
    s.applying.clear();
    for (KeyCode key : s.pressNextFrame) applyKey(key, true);
    // A simulated press lasts one frame: the keys pressed now become the list that the next frame
    // releases.
    s.releaseNextFrame = std::move(s.pressNextFrame);
    s.pressNextFrame.clear();
}

void Input::applyTouch(int fingerId, Vec2 position, TouchPhase phase) {
    InputState& s = state();
    Touch* touch = findTouch(fingerId);
    switch (phase) {
        case TouchPhase::Began:
            // A finger that begins again without having ended is first cancelled where it was, so
            // that its pointer is closed before a new one opens.
            if (touch != nullptr) applyTouch(fingerId, touch->position, TouchPhase::Canceled);
            s.touches.push_back({fingerId, position, {}, TouchPhase::Began});
            s.touchChanges.push_back(s.touches.back());
            s.pointers.push_back({fingerId, position, position, false});
            pointerEvent(PointerEventType::Down, s.pointers.back(), position);
            return;
        case TouchPhase::Stationary:
            // Ignored because beginFrame sets this phase itself on every live touch.
            return;
        case TouchPhase::Moved:
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            break;
    }
    if (touch == nullptr) return;
    s.touchChanges.push_back({fingerId, position, {}, phase});
    // Moves within a frame add up: x going from 10 to 14 to 19 gives a delta of 9.
    touch->deltaPosition = touch->deltaPosition + (position - touch->position);
    touch->position = position;
    if (phase == TouchPhase::Moved) {
        // A touch that began this frame reports Began until the next one.
        if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
        pointerMoved(fingerId, position);
    } else {
        // Replaces even Began, so a tap within one frame shows only as Ended in touches, while
        // touchChanges lists both steps.
        touch->phase = phase;
        // The final position may still cross the drag threshold. Such a release gives BeginDrag,
        // Drag, Up and EndDrag instead of a click.
        pointerMoved(fingerId, position);
        pointerReleased(fingerId, position, phase == TouchPhase::Canceled);
    }
}

// Goes through the apply methods so that releases and pointer events are recorded as usual. Axes
// are simply set to zero, and queued simulated input is kept.
void Input::cancelAll() {
    InputState& s = state();
    const std::vector<Touch> live = s.touches;  // cancelling edits the list
    for (const Touch& t : live) {
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            applyTouch(t.fingerId, t.position, TouchPhase::Canceled);
        }
    }
    for (std::size_t i = 0; i < kKeyCodeCount; ++i) {
        if (s.held[i]) applyKey(static_cast<KeyCode>(i), false);
    }
    for (std::size_t i = 0; i < kPadButtonCount; ++i) {
        if (s.buttonHeld[i]) applyButton(static_cast<PadButton>(i), false);
    }
    s.axes.fill(0);
}

void Input::applyKey(KeyCode key, bool down) {
    InputState& s = state();
    const std::size_t i = keyIndex(key);
    // Repeating the current state changes nothing, so a repeated press gives no second down. A
    // press and release in one frame leave both marks set and the key not held.
    if (s.held[i] == down) return;
    s.held[i] = down;
    (down ? s.down : s.up)[i] = true;
}

void Input::applyButton(PadButton button, bool down) {
    InputState& s = state();
    const std::size_t i = buttonIndex(button);
    if (s.buttonHeld[i] == down) return;
    s.buttonHeld[i] = down;
    (down ? s.buttonDown : s.buttonUp)[i] = true;
}

void Input::applyAxis(PadAxis axis, float value) {
    state().axes[axisIndex(axis)] = clamp(value, -1, 1);
}

void Input::simulateTouch(int fingerId, Vec2 position, TouchPhase phase) {
    state().scripted.emplace_back(ScriptedTouch{fingerId, position, phase});
}

void Input::simulateKeyDown(KeyCode key) { state().scripted.emplace_back(ScriptedKey{key, true}); }

void Input::simulateKeyUp(KeyCode key) { state().scripted.emplace_back(ScriptedKey{key, false}); }

// Kept apart from the scripted events and applied after them, because it also needs a release one
// frame later.
void Input::simulateKeyPress(KeyCode key) { state().pressNextFrame.push_back(key); }

void Input::simulateButtonDown(PadButton button) {
    state().scripted.emplace_back(ScriptedButton{button, true});
}

void Input::simulateButtonUp(PadButton button) {
    state().scripted.emplace_back(ScriptedButton{button, false});
}

void Input::simulateAxis(PadAxis axis, float value) {
    state().scripted.emplace_back(ScriptedAxis{axis, value});
}

// Drops queued input as well, and forgets the frame number, so the next beginFrame runs even if
// the number is the same.
void Input::reset() { state() = InputState{}; }

void InputSystem::pollEvents(Application& app) { Input::beginFrame(app.time().frameCount); }

}  // namespace platform
