#pragma once
// Routes the pointer to the UI: a node named "EventSystem" carries it, and current() is the
// one enabled last. Each frame it reads the input's pointer events; tests and tools may
// inject pointer actions directly, which are handled at once.
//
// Down picks the topmost element under the pointer and selects the control there (or
// clears the selection); moving beyond dragThreshold pixels from the press starts a drag;
// up ends it, and is a click when it lands on the element that took the press and no drag
// happened. Each event goes to the nearest component up from the element that implements
// its interface.
//
// Keys and pads work the screen that calls navigate() each frame (focus_navigation.h has the
// rules): the selection then shows as a focus frame. A pointer's press hides it until the next
// key, and a press on the UI hands the menus back to the pointer: until the keys are used
// again, a screen that opens shows no focus.

#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/input/input.h"

namespace platform {

class Node;
class Selectable;

enum class PointerAction { Down, Move, Up };

class EventSystem : public Component {
public:
    static void reflect(TypeBuilder<EventSystem>& type);

    float dragThreshold = Input::kDragThreshold;

    [[nodiscard]] static EventSystem* current();

    [[nodiscard]] Node* currentSelectedGameObject() const { return selected_.get(); }
    void setSelectedGameObject(Node* node) { selected_ = node; }

    // The selected control while the keys or a pad put it there; none once a pointer presses.
    [[nodiscard]] Selectable* focused() const;
    // One frame of keys and pad on the controls under `root`, the screen that takes them now.
    // When no control there has the focus, it goes to the first of `preferred` that can take it
    // (none given: the screen's first control): shown at once on a screen newly given the keys,
    // or when the focused control goes away, while the keys were last to work the menus;
    // otherwise at the first move. A press presses the focused control, else that one.
    void navigate(Node& root, std::span<const Ref<Selectable>> preferred = {});
    // A screen that stops taking the keys takes its focus with it.
    void dropFocus(Node& root);

    void injectPointer(PointerAction action, Vec2 position, int pointerId = 0);
    // Whether a pointer is down on a UI element.
    [[nodiscard]] bool isPointerOverUi(int pointerId = 0) const;

    void update() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Pointer {
        int id = 0;
        Vec2 pressPosition;
        Vec2 lastPosition;
        Ref<Node> pressed;  // the element under the pointer when it went down
        Ref<Component> downHandler;
        Ref<Component> clickHandler;
        Ref<Component> dragHandler;
        bool dragging = false;
    };

    Pointer* find(int pointerId);
    void down(Vec2 position, int pointerId);
    void move(Pointer& pointer, Vec2 position);
    void up(Vec2 position, int pointerId);
    void selectFrom(Node* hit);
    void showFocus(Selectable* control);

    std::vector<Pointer> pointers_;
    Ref<Node> selected_;
    bool focusShown_ = false;  // the selection came from the keys or a pad
    bool keysInUse_ = false;   // they worked the menus last, not the pointer
    bool awaiting_ = false;    // for a preferred control to come and take the focus
    Ref<Node> navigated_;      // the screen that took the keys last
};

}  // namespace platform
