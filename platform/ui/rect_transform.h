#pragma once
// The layout of a UI element inside its parent's rectangle. The anchors name a point or an
// area of the parent (0..1 each way), the pivot the point of this element that the anchored
// position places; sizeDelta is the size beyond the anchored area. The layout owns the node's
// local x and y: anything that moves the node (an animator, a flying coin) moves the anchored
// position with it, and a change of the parent's size keeps the anchored position.

#include <array>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace platform {

class RectTransform : public Component {
public:
    static void reflect(TypeBuilder<RectTransform>& type);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    [[nodiscard]] Vec2 anchoredPosition();
    void setAnchoredPosition(Vec2 position);
    // Stretches over the whole parent.
    void stretchToParent();

    // The element's rectangle in its own units, relative to its pivot.
    [[nodiscard]] Rect rect() const;
    // The node's world position once the layout is applied (screen pixels on an overlay canvas).
    [[nodiscard]] Vec3 worldPosition();
    // Lower-left, upper-left, upper-right, lower-right, in world space.
    [[nodiscard]] std::array<Vec3, 4> worldCorners();

    // Moves the node to where its anchors and anchored position say.
    void applyLayout();

    void awake() override { applyLayout(); }

private:
    [[nodiscard]] Vec2 parentSize() const;
    [[nodiscard]] Vec2 anchorReference() const;

    Vec2 anchoredPosition_;
    Vec2 lastReference_;
    Vec2 appliedLocal_;
    bool applied_ = false;
};

}  // namespace platform
