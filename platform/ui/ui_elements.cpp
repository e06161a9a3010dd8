#include "platform/ui/ui_elements.h"

#include <cstdint>

#include "platform/core/node.h"
#include "platform/core/node_walk.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

struct FrameLayout {
    std::vector<Canvas*> canvases;
    std::vector<UiElement> elements;
    std::uint64_t changes = 0;  // uiElementsChanged() calls so far
    std::uint64_t madeAt = 0;   // changes when the frame's layout was made
    std::uint64_t frame = 0;
    bool isFramesLayout = false;  // made by the renderer, not by a raycast of its own
};

FrameLayout& frameLayout() {
    static FrameLayout layout;
    return layout;
}

bool hits(const UiElement& e, Vec2 screen) {
    const RectTransform* rt = e.graphic->rectTransform();
    if (rt == nullptr) return false;
    const Vec3 local = e.graphic->node()->inverseTransformPoint(e.canvas->screenToWorld(screen));
    return rt->rect().contains({local.x, local.y});
}

// Read now rather than taken from the layout: a group may have stopped blocking since.
bool blocksRaycasts(const UiElement& e) {
    const Node* root = e.canvas->node();
    for (const Node* n = e.graphic->node(); n != nullptr; n = n->parent()) {
        for (const Component* c : n->components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(c);
            if (group != nullptr && !c->isDestroyPending() && group->enabled() &&
                !group->blocksRaycasts)
                return false;
        }
        if (n == root) break;
    }
    return true;
}

void layOut(FrameLayout& layout) {
    Canvas::rootCanvasesInDrawOrder(layout.canvases);
    layout.elements.clear();
    for (Canvas* canvas : layout.canvases) {
        canvas->applyLayout();
        collectCanvasElements(*canvas, layout.elements);
    }
}

// The frame's layout when it still lists the UI as it is, else one of the raycast's own.
const std::vector<UiElement>& raycastLayout() {
    FrameLayout& layout = frameLayout();
    const bool current = layout.isFramesLayout && layout.madeAt == layout.changes &&
                         layout.frame + 1 >= Time::frameCount();
    if (!current) {
        layOut(layout);
        layout.isFramesLayout = false;
    }
    return layout.elements;
}

}  // namespace

void collectCanvasElements(Canvas& root, std::vector<UiElement>& out) {
    // Each node's groups combine with those above it.
    walkTree(*root.node(), CanvasGroupState{}, [&](Node& node, CanvasGroupState& state) {
        if (!node.activeInHierarchy()) return WalkStep::SkipChildren;
        const auto* nested = node.getComponent<Canvas>();
        if (nested != nullptr && nested != &root && !nested->enabled())
            return WalkStep::SkipChildren;
        // Components read in place: getComponents would allocate a list per node and frame.
        for (Component* c : node.components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(c);
            if (group != nullptr && !c->isDestroyPending()) state = group->combine(state);
        }
        for (Component* c : node.components()) {
            auto* g = dynamic_cast<Graphic*>(c);
            if (g != nullptr && !c->isDestroyPending() && g->enabled())
                out.push_back({g, &root, state});
        }
        return WalkStep::Continue;
    });
}

const std::vector<UiElement>& layOutUi() {
    FrameLayout& layout = frameLayout();
    layOut(layout);
    layout.madeAt = layout.changes;
    layout.frame = Time::frameCount();
    layout.isFramesLayout = true;
    return layout.elements;
}

Node* raycastUi(Vec2 screen) {
    const std::vector<UiElement>& elements = raycastLayout();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (it->graphic->raycastTarget && hits(*it, screen) && blocksRaycasts(*it)) {
            return it->graphic->node();
        }
    }
    return nullptr;
}

void uiElementsChanged() { ++frameLayout().changes; }

}  // namespace platform
