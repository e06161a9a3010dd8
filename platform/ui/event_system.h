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

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/input/input.h"

namespace platform {

class Node;

enum class PointerAction { Down, Move, Up };

class EventSystem : public Component {
public:
    static void reflect(TypeBuilder<EventSystem>& type);

    float dragThreshold = Input::kDragThreshold;

    [[nodiscard]] static EventSystem* current();

    [[nodiscard]] Node* currentSelectedGameObject() const { return selected_.get(); }
    void setSelectedGameObject(Node* node) { selected_ = node; }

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

    std::vector<Pointer> pointers_;
    Ref<Node> selected_;
};

}  // namespace platform
