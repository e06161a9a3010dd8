/*
 * Lines up 3D showcases with 2D card windows. Hold only records a pair; lateUpdate then sizes the
 * camera's view from the canvas and moves each shown showcase to its window. On a canvas 1920
 * units high the half height is 1920 * 0.01 * 0.5 = 9.6 world units.
 */
#include "game/menus/shop_stage.h"

#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/physics/physics.h"
#include "platform/ui/canvas.h"

namespace VantorGame::Menus {

void ShopStage::awake() {
    if (view) view->cullingMask = platform::LayerMask::getMask({kLayerName});
}

void ShopStage::Hold(platform::RectTransform* window, platform::Node* showcase,
                     platform::Vec3 offset, float turn) {
    held_.push_back({window, showcase, offset, turn});
}

void ShopStage::lateUpdate() {
    if (!view) return;
    // The same world size for a card on every screen: the canvas keeps its units on the
    // reference height or widens, and the camera follows it.
    view->orthographicSize = platform::Canvas::size().y * kWorldPerCanvasUnit * 0.5f;
    const float dt = platform::Time::deltaTime();
    for (const Held& held : held_) {
        // Entries stay in the list, so one whose showcase is gone is passed over.
        if (!held.showcase) continue;
        // A window that no longer exists counts as hidden.
        const bool shown = held.window && held.window->node()->activeInHierarchy();
        if (held.showcase->activeSelf() != shown) held.showcase->setActive(shown);
        if (!shown) continue;
        const auto corners = held.window->worldCorners();
        // Corners 0 and 2 are opposite, so their average is the middle of the window; z carries
        // the distance from the camera.
        const platform::Vec3 centre{(corners[0].x + corners[2].x) * 0.5f,
                                    (corners[0].y + corners[2].y) * 0.5f, depth};
        held.showcase->setPosition(view->screenToWorldPoint(centre) + held.offset);
        if (held.turn != 0) held.showcase->rotate({0, held.turn * dt, 0});
    }
}

void ShopStage::reflect(platform::TypeBuilder<ShopStage>& type) {
    type.name("VantorGame.Menus.ShopStage")
        .field("view", &ShopStage::view)
        .field("depth", &ShopStage::depth, 10.0f);
}

}  // namespace VantorGame::Menus
