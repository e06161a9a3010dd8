#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/application.h"
#include "platform/core/node.h"
#include "platform/core/node_walk.h"
#include "platform/render/camera.h"
#include "platform/core/enabled_list.h"
#include "platform/render/render_queue.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_elements.h"

namespace platform {
namespace {

void layOutSubtree(Node& node) {
    walkTree(node, [](Node& n) {
        for (RectTransform* rt : n.getComponents<RectTransform>()) rt->applyLayout();
    });
}

// Text in the world changes size on the screen as the camera moves; sizes on a ladder of
// quarter octaves keep the fonts from baking a new atlas every frame.
float steppedPixelsPerUnit(float pixels) {
    if (!(pixels > 0)) return 1;
    return std::exp2(std::round(std::log2(pixels) * 4) / 4);
}

Vec2 screenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

}  // namespace

std::vector<Canvas*> Canvas::rootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* c : EnabledList<Canvas>::items()) {
        if (c->placesItsNode()) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

bool Canvas::isRootCanvas() const {
    for (const Node* n = node()->parent(); n != nullptr; n = n->parent()) {
        if (n->getComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

float Canvas::scaleFactor() {
    const Vec2 screen = screenSize();
    const float scale =
        std::min(screen.x / kReferenceResolution.x, screen.y / kReferenceResolution.y);
    return scale > 0 ? scale : 1;
}

Vec2 Canvas::size() { return screenSize() / scaleFactor(); }

Vec2 Canvas::layoutSize() const {
    if (!isWorldSpace()) return size();
    const auto* rt = node()->getComponent<RectTransform>();
    return rt != nullptr ? rt->sizeDelta : kDefaultWorldSize;
}

const Camera* Canvas::drawingCamera() const {
    if (renderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
    const Camera* camera = worldCamera.get();
    return camera != nullptr && camera->isActiveAndEnabled() ? camera : nullptr;
}

void Canvas::placeNode() {
    Node& self = *node();
    const Vec2 screen = screenSize();
    if (const Camera* camera = drawingCamera()) {
        const Vec3 bottom = camera->screenToWorldPoint({0, 0, planeDistance});
        const Vec3 top = camera->screenToWorldPoint({0, screen.y, planeDistance});
        const float worldPerPixel = screen.y > 0 ? distance(bottom, top) / screen.y : 1;
        self.setPosition(camera->screenToWorldPoint({screen.x / 2, screen.y / 2, planeDistance}));
        self.setRotation(camera->node()->rotation());
        const float s = scaleFactor() * worldPerPixel;
        self.setLocalScale({s, s, s});
        return;
    }
    self.setPosition({screen.x / 2, screen.y / 2, 0});
    self.setRotation(Quat::identity());
    self.setLocalScale({scaleFactor(), scaleFactor(), 1});
}

void Canvas::applyLayout() {
    if (placesItsNode()) placeNode();
    for (Node* child : node()->children()) layOutSubtree(*child);
}

Vec2 Canvas::worldToScreen(Vec3 world) const {
    if (const Camera* camera = drawingCamera()) {
        const Vec3 p = camera->worldToScreenPoint(world);
        return {p.x, p.y};
    }
    return {world.x, world.y};
}

Vec3 Canvas::screenToWorld(Vec2 screen) const {
    if (const Camera* camera = drawingCamera()) {
        return camera->screenToWorldPoint({screen.x, screen.y, planeDistance});
    }
    return {screen.x, screen.y, 0};
}

void Canvas::submit(RenderQueue& queue, const Camera& camera) {
    if (!isWorldSpace() || !isRootCanvas() || !camera.seesLayer(node()->layer())) return;
    applyLayout();
    std::vector<UiElement> elements;
    collectCanvasElements(*this, elements);
    if (elements.empty()) return;

    // A billboard keeps its place and size and takes the camera's turn.
    const Mat4 placed = node()->localToWorld();
    const Mat4 shown = faceCamera ? Mat4::trs(node()->position(), camera.node()->rotation(),
                                              node()->lossyScale()) *
                                        placed.inverse()
                                  : Mat4{};
    SpriteDraw sprite{sortingOrder, node()->position(), {}};
    UiGeometry element;
    for (const UiElement& e : elements) {
        if (e.group.alpha <= 0) continue;
        const Mat4 toWorld = shown * e.graphic->node()->localToWorld();
        const Vec3 a = camera.worldToScreenPoint(toWorld.transformPoint({0, 0, 0}));
        const Vec3 b = camera.worldToScreenPoint(toWorld.transformPoint({0, 1, 0}));
        element.clear();
        e.graphic->populate(element, e.graphic->tint() * Color{1, 1, 1, e.group.alpha},
                            steppedPixelsPerUnit(Vec2{b.x - a.x, b.y - a.y}.length()));
        for (const UiPiece& piece : element.pieces()) {
            if (sprite.pieces.empty() || sprite.pieces.back().texture != piece.texture) {
                sprite.pieces.push_back({piece.texture, {}});
            }
            std::vector<SpriteVertex>& out = sprite.pieces.back().triangles;
            for (const UiVertex& v : piece.triangles) {
                out.push_back({toWorld.transformPoint({v.position.x, v.position.y, 0}), v.uv,
                               v.color});
            }
        }
    }
    queue.sprites.push_back(std::move(sprite));
}

void Canvas::onEnable() {
    EnabledList<Canvas>::add(this);
    registerDrawable();
}

void Canvas::onDisable() {
    EnabledList<Canvas>::remove(this);
    unregisterDrawable();
}

}  // namespace platform
