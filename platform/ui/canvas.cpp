/*
 * Places and scales canvases, lays out the trees below them and draws the world-space ones. Two
 * questions steer nearly everything: whether a canvas is a root, and whether it is world-space. A
 * screen root puts its own node where the screen or its camera wants it, then lays out its
 * children; a world-space canvas leaves its node alone and is drawn through submit, once for each
 * camera that calls it. Enabling and disabling keep the enabled list and the drawables in step and
 * report that the UI's elements changed.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/core/enabled_list.h"
#include "platform/core/node.h"
#include "platform/core/node_walk.h"
#include "platform/core/type_registry.h"
#include "platform/render/camera.h"
#include "platform/render/render_queue.h"
#include "platform/render/sort_keeping_order.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_elements.h"

namespace platform {
namespace {

void layOutSubtree(Node& node) {
    // Components read in place: getComponents would allocate a list per node and frame.
    walkTree(node, [](Node& n) {
        for (Component* c : n.components()) {
            auto* rt = dynamic_cast<RectTransform*>(c);
            if (rt != nullptr && !c->isDestroyPending()) rt->applyLayout();
        }
    });
}

Vec2 screenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

}  // namespace

void Canvas::rootCanvasesInDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : EnabledList<Canvas>::items()) {
        if (c->placesItsNode()) out.push_back(c);
    }
    sortKeepingOrder(
        out, [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

// The canvases above are not asked whether they are enabled, so a disabled parent canvas still
// keeps this one from being a root.
bool Canvas::isRootCanvas() const {
    for (const Node* n = node()->parent(); n != nullptr; n = n->parent()) {
        if (n->getComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

// The smaller ratio wins so that both reference sides fit: a 1080 x 2400 screen gives min(1, 1.25)
// = 1, and the canvas is 1080 x 2400 units. A screen without area falls back to 1, since size
// divides by this.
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

// Null means "behave as an overlay". Placement and both point conversions ask here, so they change
// over together when the camera is missing or inactive.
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
        // Two points a screen height apart on the canvas's plane tell how much world one pixel
        // covers. On a 540 x 1000 screen whose view is 50 units high there, that is 0.05; times
        // the scale factor 0.5 the node is scaled by 0.025, so one canvas unit covers half a
        // pixel.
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
    // The walk starts at the children, so a RectTransform on the canvas's own node is not applied
    // over the placement just made.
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
    elements_.clear();
    collectCanvasElements(*this, elements_);
    if (elements_.empty()) return;

    // A billboard keeps its place and size and takes the camera's turn.
    const Mat4 placed = node()->localToWorld();
    // Undoes the node's own transform, then applies one with the camera's rotation instead. As the
    // same matrix goes in front of each element's transform, the whole tree turns as one piece
    // about the node.
    const Mat4 shown = faceCamera ? Mat4::trs(node()->position(), camera.node()->rotation(),
                                              node()->lossyScale()) *
                                        placed.inverse()
                                  : Mat4{};
    queue.beginSprite(sortingOrder, node()->position());
    for (const UiElement& e : elements_) {
        if (e.group.alpha <= 0) continue;
        const Mat4 toWorld = shown * e.graphic->node()->localToWorld();
        geometry_.clear();
        // The group's fade reaches only the alpha: a tint alpha of 0.8 in a group at 0.5 gives
        // 0.4.
        e.graphic->populate(geometry_, e.graphic->tint() * Color{1, 1, 1, e.group.alpha});
        for (const UiPiece& piece : geometry_.pieces()) {
            std::vector<SpriteVertex>& out = queue.spriteTriangles(piece.texture);
            for (const UiVertex& v : piece.triangles) {
                out.push_back(
                    {toWorld.transformPoint({v.position.x, v.position.y, 0}), v.uv, v.color});
            }
        }
    }
}

void Canvas::onEnable() {
    EnabledList<Canvas>::add(this);
    registerDrawable();
    uiElementsChanged();
}

void Canvas::onDisable() {
    EnabledList<Canvas>::remove(this);
    unregisterDrawable();
    uiElementsChanged();
}

// The numbers follow the enum's order, so a mode inserted in the middle of the enum would need
// them changed too.
void reflect(TypeBuilder<CanvasRenderMode>& type) {
    type.name("platform.CanvasRenderMode")
        .values({{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}});
}

void Canvas::reflect(TypeBuilder<Canvas>& type) {
    type.name("platform.Canvas")
        .field("renderMode", &Canvas::renderMode)
        .field("worldCamera", &Canvas::worldCamera)
        .field("planeDistance", &Canvas::planeDistance)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("faceCamera", &Canvas::faceCamera);
}

}  // namespace platform
