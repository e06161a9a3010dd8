#include "platform/ui/ui_elements.h"

#include "platform/core/node.h"
#include "platform/core/node_walk.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

bool hits(const UiElement& e, Vec2 screen) {
    const RectTransform* rt = e.graphic->rectTransform();
    if (rt == nullptr) return false;
    const Vec3 local = e.graphic->node()->inverseTransformPoint(e.canvas->screenToWorld(screen));
    return rt->rect().contains({local.x, local.y});
}

}  // namespace

void collectCanvasElements(Canvas& root, std::vector<UiElement>& out) {
    // Each node's groups combine with those above it.
    walkTree(*root.node(), CanvasGroupState{}, [&](Node& node, CanvasGroupState& state) {
        if (!node.activeInHierarchy()) return WalkStep::SkipChildren;
        const auto* nested = node.getComponent<Canvas>();
        if (nested != nullptr && nested != &root && !nested->enabled()) return WalkStep::SkipChildren;
        for (const CanvasGroup* group : node.getComponents<CanvasGroup>())
            state = group->combine(state);
        for (Graphic* g : node.getComponents<Graphic>()) {
            if (g->enabled()) out.push_back({g, &root, state});
        }
        return WalkStep::Continue;
    });
}

std::vector<UiElement> collectUiElements() {
    std::vector<UiElement> elements;
    for (Canvas* canvas : Canvas::rootCanvasesInDrawOrder()) {
        canvas->applyLayout();
        collectCanvasElements(*canvas, elements);
    }
    return elements;
}

Node* raycastUi(Vec2 screen) {
    const std::vector<UiElement> elements = collectUiElements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (it->graphic->raycastTarget && it->group.blocksRaycasts && hits(*it, screen)) {
            return it->graphic->node();
        }
    }
    return nullptr;
}

}  // namespace platform
