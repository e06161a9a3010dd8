#pragma once
// What the UI toolkit is told about each pointer (a finger or the mouse): pressed and
// released, a click (released without dragging), and a drag once it moved far enough.

#include "platform/core/math.h"

namespace platform {

enum class PointerEventType { Down, Up, Click, BeginDrag, Drag, EndDrag };

struct PointerEvent {
    PointerEventType type;
    int pointerId;
    Vec2 position;
    Vec2 delta;          // movement since the previous event of this pointer
    Vec2 pressPosition;  // where the pointer went down
};

}  // namespace platform
