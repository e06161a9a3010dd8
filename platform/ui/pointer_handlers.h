#pragma once
// What a UI component implements to hear the pointer, or a press by keys or a pad. The event
// system delivers each pointer event to the nearest component, from the element under the
// pointer up through its ancestors, that implements the interface, and a press to the control
// that has the focus.

#include "platform/core/math.h"

namespace platform {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;       // screen pixels
    Vec2 delta;          // since the previous event of this pointer
    Vec2 pressPosition;  // where the pointer went down
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& event) = 0;
};

// Down and up on the same element, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(const PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(const PointerEventData& event) = 0;
};

// Enter, Space or a pad's A on the control with the focus: what a click does.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void onSubmit() = 0;
};

}  // namespace platform
