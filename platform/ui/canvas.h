#pragma once
// The root of a UI tree. A root canvas lays its tree out on a reference screen of 1080 x 1920
// scaled to fit the real one: scale = min(screenWidth / 1080, screenHeight / 1920), so the
// whole reference area is always visible and the spare pixels widen the canvas.
//
// An overlay canvas sits on the screen itself: its world units are screen pixels, its node
// is placed at the screen's centre and scaled by the scale factor. A camera canvas stands
// `planeDistance` in front of its camera, facing it and filling its view; without a camera
// it falls back to the overlay. A canvas below another is part of its parent's tree; disabling
// it hides its part. Canvases draw by sortingOrder (then the order they were enabled), and
// within a canvas in hierarchy order: later siblings on top.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {

class Camera;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
public:
    static constexpr Vec2 kReferenceResolution{1080, 1920};

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;

    // Enabled root canvases on active nodes, lowest sortingOrder first.
    [[nodiscard]] static std::vector<Canvas*> rootCanvasesInDrawOrder();

    [[nodiscard]] bool isRootCanvas() const;
    [[nodiscard]] static float scaleFactor();
    // The canvas's size in its own units: the screen divided by the scale factor.
    [[nodiscard]] static Vec2 size();

    // Places a root canvas's node and lays out its whole tree.
    void applyLayout();

    // Between this canvas's world space and screen pixels (z of a screen point is ignored).
    [[nodiscard]] Vec2 worldToScreen(Vec3 world) const;
    [[nodiscard]] Vec3 screenToWorld(Vec2 screen) const;

    void onEnable() override;
    void onDisable() override;

private:
    [[nodiscard]] const Camera* drawingCamera() const;
    void placeNode();
};

}  // namespace platform
