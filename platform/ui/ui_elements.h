#pragma once
// The drawable elements of every enabled root canvas on the screen in drawing order (first
// drawn first): canvases by sortingOrder, then each tree in hierarchy order. Inactive nodes
// and disabled nested canvases hide their subtree.
//
// The UI renderer lays the canvases out and collects their elements once a frame: the
// frame's layout. The pointer is judged against it, the picture on the screen, while it is
// from this frame or the last and no element or canvas has been enabled or disabled since;
// otherwise (headless, or the UI changed) the raycast lays the UI out itself.

#include <vector>

#include "platform/core/math.h"
#include "platform/ui/canvas_group.h"

namespace platform {

class Canvas;
class Graphic;
class Node;

struct UiElement {
    Graphic* graphic;
    Canvas* canvas;  // the root canvas
    CanvasGroupState group;
};

// Lays out every root canvas and collects the elements: the frame's layout. The list is
// valid until the next layout.
const std::vector<UiElement>& layOutUi();
// The drawable elements of one root canvas, in hierarchy order, appended to `out`.
void collectCanvasElements(Canvas& root, std::vector<UiElement>& out);

// The topmost element under the screen point that catches the pointer (raycastTarget, and
// every canvas group above it blocks raycasts), or none.
[[nodiscard]] Node* raycastUi(Vec2 screen);

// Elements and canvases call this when they are enabled or disabled: a layout made before
// lists the wrong elements.
void uiElementsChanged();

}  // namespace platform
