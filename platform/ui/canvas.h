#pragma once
// The root of a UI tree. A root canvas lays its tree out on a reference screen of 1080 x 1920
// scaled to fit the real one: scale = min(screenWidth / 1080, screenHeight / 1920), so the
// whole reference area is always visible and the spare pixels widen the canvas.
//
// An overlay canvas sits on the screen itself: its world units are screen pixels, its node
// is placed at the screen's centre and scaled by the scale factor. A camera canvas stands
// `planeDistance` in front of its camera, facing it and filling its view; without a camera
// it falls back to the overlay. A world-space canvas stands in the 3D scene where its node
// is: its units are its node's local units (scale the node down, e.g. 0.01, to make 100 units
// one metre), its area is its RectTransform's size, and every camera that sees its layer
// draws it after the scene's meshes, hidden behind what stands in front of it; with
// faceCamera it turns to face each camera (a billboard). A world-space canvas shows only: it
// does not catch the pointer. A canvas below another is part of its parent's tree; disabling
// it hides its part. Canvases draw by sortingOrder (then the order they were enabled, and
// world-space ones far to near), and within a canvas in hierarchy order: later siblings on top.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/render/scene_drawable.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_geometry.h"

namespace platform {

class Camera;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

void reflect(TypeBuilder<CanvasRenderMode>& type);

class Canvas : public Component, public SceneDrawable {
public:
    static void reflect(TypeBuilder<Canvas>& type);

    static constexpr Vec2 kReferenceResolution{1080, 1920};
    // A world-space canvas without a RectTransform has the size of a default one.
    static constexpr Vec2 kDefaultWorldSize{100, 100};

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;
    bool faceCamera = false;

    // Enabled root canvases on active nodes that draw on the screen (not world-space ones),
    // lowest sortingOrder first, in place of what `out` held.
    static void rootCanvasesInDrawOrder(std::vector<Canvas*>& out);

    [[nodiscard]] bool isRootCanvas() const;
    [[nodiscard]] bool isWorldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }
    // A root canvas on the screen: the canvas places its node and gives it the screen's area.
    [[nodiscard]] bool placesItsNode() const { return !isWorldSpace() && isRootCanvas(); }
    // The area children of the canvas's node lay out in, in canvas units.
    [[nodiscard]] Vec2 layoutSize() const;
    [[nodiscard]] static float scaleFactor();
    // The canvas's size in its own units: the screen divided by the scale factor.
    [[nodiscard]] static Vec2 size();

    // Places a root canvas's node and lays out its whole tree.
    void applyLayout();

    // Between a screen-space canvas's world space and screen pixels (z of a screen point is
    // ignored).
    [[nodiscard]] Vec2 worldToScreen(Vec3 world) const;
    [[nodiscard]] Vec3 screenToWorld(Vec2 screen) const;

    // A world-space root canvas hands its elements to the camera that sees its layer.
    void submit(RenderQueue& queue, const Camera& camera) override;

    void onEnable() override;
    void onDisable() override;

private:
    [[nodiscard]] const Camera* drawingCamera() const;
    void placeNode();

    // A world-space canvas's elements and one element's triangles, kept for their room.
    std::vector<UiElement> elements_;
    UiGeometry geometry_;
};

}  // namespace platform
