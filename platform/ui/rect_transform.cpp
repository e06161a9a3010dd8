/*
 * Works out a UI node's rectangle from its anchors, pivot and size delta against its parent, and
 * writes the resulting position to the node. Sizes are computed afresh at each read by asking up
 * the tree, while positions reach the node through applyLayout, so the world queries run the
 * layout before they read. Nodes that a canvas places and world-space root canvases are not moved
 * here.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/ui/canvas.h"

namespace platform {
namespace {

Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// A screen-space root canvas's node is placed by the canvas, not by its own layout.
bool drivenByCanvas(const Node& node) {
    const Canvas* canvas = node.getComponent<Canvas>();
    return canvas != nullptr && canvas->placesItsNode();
}

// A world-space root canvas stands where the scene puts it; its size is its own.
bool worldCanvasRoot(const Node& node) {
    const Canvas* canvas = node.getComponent<Canvas>();
    return canvas != nullptr && canvas->isWorldSpace() && canvas->isRootCanvas();
}

}  // namespace

// A parent with neither a RectTransform nor a Canvas counts as zero in size, which leaves the
// child its sizeDelta alone.
Vec2 RectTransform::parentSize() const {
    const Node* parent = node()->parent();
    if (parent == nullptr) return Canvas::size();
    if (const auto* rt = parent->getComponent<RectTransform>()) {
        const Rect r = rt->rect();
        return {r.width, r.height};
    }
    const auto* canvas = parent->getComponent<Canvas>();
    return canvas != nullptr ? canvas->layoutSize() : Vec2{};
}

Rect RectTransform::rect() const {
    if (drivenByCanvas(*node())) {
        const Vec2 s = Canvas::size();
        // Centred on the node whatever the pivot says.
        return {-s.x / 2, -s.y / 2, s.x, s.y};
    }
    if (worldCanvasRoot(*node())) {
        return {-sizeDelta.x * pivot.x, -sizeDelta.y * pivot.y, sizeDelta.x, sizeDelta.y};
    }
    const Vec2 parent = parentSize();
    // sizeDelta is added to the span between the anchors: anchors 0 and 1 in a parent 400 wide
    // with a delta of -20 give 380, and a pivot of 0.5 puts the left edge at -190.
    const Vec2 size{(anchorMax.x - anchorMin.x) * parent.x + sizeDelta.x,
                    (anchorMax.y - anchorMin.y) * parent.y + sizeDelta.y};
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

// The point in the parent's space where an anchored position of zero puts the pivot. In a parent
// from -200 to 200 with anchors 0.25 and 0.75, the span is -100 to 100, and a pivot of 0 gives
// -100.
Vec2 RectTransform::anchorReference() const {
    const Node* parent = node()->parent();
    Rect parentRect;
    if (const auto* rt = parent != nullptr ? parent->getComponent<RectTransform>() : nullptr) {
        parentRect = rt->rect();
    } else {
        const Vec2 s = parentSize();
        parentRect = {-s.x / 2, -s.y / 2, s.x, s.y};
    }
    const Vec2 size{parentRect.width, parentRect.height};
    const Vec2 low = parentRect.min() + Vec2{anchorMin.x * size.x, anchorMin.y * size.y};
    const Vec2 high = parentRect.min() + Vec2{anchorMax.x * size.x, anchorMax.y * size.y};
    return lerp2(low, high, pivot);
}

void RectTransform::applyLayout() {
    if (node() == nullptr || drivenByCanvas(*node()) || worldCanvasRoot(*node())) return;
    Vec3 local = node()->localPosition();
    // A node that is not where the last layout left it was moved directly, and that move becomes
    // the new anchored position. It is measured from the old reference, so a parent's resize since
    // then does not leak into it. Before the first layout the stored position wins over the
    // node's.
    if (applied_ && (local.x != appliedLocal_.x || local.y != appliedLocal_.y)) {
        anchoredPosition_ = Vec2{local.x, local.y} - lastReference_;
    }
    const Vec2 reference = anchorReference();
    local.x = reference.x + anchoredPosition_.x;
    local.y = reference.y + anchoredPosition_.y;
    node()->setLocalPosition(local);
    appliedLocal_ = {local.x, local.y};
    lastReference_ = reference;
    applied_ = true;
}

Vec2 RectTransform::anchoredPosition() {
    // Laying out first takes in a move made directly on the node.
    applyLayout();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    applyLayout();
    anchoredPosition_ = position;
    // Keeps the next layout from taking the node's place for a direct move and overwriting the
    // position just set.
    applied_ = false;
    applyLayout();
}

void RectTransform::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    setAnchoredPosition({0, 0});
}

Vec3 RectTransform::worldPosition() {
    // The root canvas follows the screen, so the whole chain is refreshed before reading.
    Canvas* root = nullptr;
    for (Node* n = node(); n != nullptr; n = n->parent()) {
        // No early exit: the last canvas found on the way up is the outermost.
        if (auto* c = n->getComponent<Canvas>()) root = c;
    }
    if (root != nullptr) {
        root->applyLayout();
    } else {
        applyLayout();
    }
    return node()->position();
}

std::array<Vec3, 4> RectTransform::worldCorners() {
    (void)worldPosition();  // lays the chain out
    const Rect r = rect();
    const Mat4 toWorld = node()->localToWorld();
    // Order: lower left, upper left, upper right, lower right, before the node's own rotation.
    return {toWorld.transformPoint({r.x, r.y, 0}), toWorld.transformPoint({r.x, r.y + r.height, 0}),
            toWorld.transformPoint({r.x + r.width, r.y + r.height, 0}),
            toWorld.transformPoint({r.x + r.width, r.y, 0})};
}

void RectTransform::reflect(TypeBuilder<RectTransform>& type) {
    // anchoredPosition is bound to the stored value, not the setter, so a value written this way
    // moves the node only at the next layout.
    type.name("platform.RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace platform
