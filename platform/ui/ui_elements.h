#pragma once
// The drawable elements of every enabled root canvas on the screen in drawing order (first drawn first):
// canvases by sortingOrder, then each tree in hierarchy order. Inactive nodes and disabled
// nested canvases hide their subtree. Collecting lays the canvases out first.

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

[[nodiscard]] std::vector<UiElement> collectUiElements();
// The drawable elements of one root canvas, in hierarchy order, appended to `out`.
void collectCanvasElements(Canvas& root, std::vector<UiElement>& out);

// The topmost element under the screen point that catches the pointer (raycastTarget, and
// every canvas group above it blocks raycasts), or none.
[[nodiscard]] Node* raycastUi(Vec2 screen);

}  // namespace platform
