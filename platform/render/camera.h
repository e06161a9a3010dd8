#pragma once
// A camera: perspective (vertical field of view in degrees) or orthographic (half the
// viewport's height in world units), drawing into a rectangle of the screen given in 0..1.
// Screen points are pixels from the bottom-left corner; viewport points run from (0, 0) at
// the bottom-left to (1, 1) at the top-right of the camera's rectangle. The z of a point is
// its distance in front of the camera along its forward axis.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"
#include "platform/render/ray.h"

namespace platform {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

void reflect(TypeBuilder<CameraClearFlags>& type);

struct ViewportRect {
    static void reflect(TypeBuilder<ViewportRect>& type);

    float x = 0, y = 0, width = 1, height = 1;
};

class Camera : public Component {
public:
    static void reflect(TypeBuilder<Camera>& type);

    float fieldOfView = 60;
    bool orthographic = false;
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    ViewportRect rect;
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    unsigned cullingMask = 0xFFFFFFFFu;  // one bit per layer

    // The first enabled camera on a node tagged "MainCamera", or none.
    static Camera* main();
    // Enabled cameras on active nodes, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // Width over height of the camera's rectangle on the screen, unless set.
    [[nodiscard]] float aspect() const;
    void setAspect(float aspect) { aspectOverride_ = aspect; }
    void resetAspect() { aspectOverride_ = 0; }

    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;
    [[nodiscard]] bool seesLayer(int layer) const { return (cullingMask >> layer & 1u) != 0; }

    [[nodiscard]] Vec3 worldToViewportPoint(Vec3 world) const;
    // worldToViewportPoint for many points: the camera's place and lens are taken once.
    struct ViewportProjection {
        Vec3 position;
        Quat toLocal;
        Vec2 half;
        bool orthographic = false;
        [[nodiscard]] Vec3 operator()(Vec3 world) const;
    };
    [[nodiscard]] ViewportProjection viewportProjection() const;
    [[nodiscard]] Vec3 viewportToWorldPoint(Vec3 viewport) const;
    [[nodiscard]] Vec3 worldToScreenPoint(Vec3 world) const;
    [[nodiscard]] Vec3 screenToWorldPoint(Vec3 screen) const;
    [[nodiscard]] Vec3 screenToViewportPoint(Vec3 screen) const;
    [[nodiscard]] Vec3 viewportToScreenPoint(Vec3 viewport) const;
    // From the near plane through the screen point.
    [[nodiscard]] Ray screenPointToRay(Vec3 screen) const;

    // OpenGL's conventions: a right-handed eye space looking down -Z, clip space -1..1.
    [[nodiscard]] Mat4 viewMatrix() const;
    [[nodiscard]] Mat4 projectionMatrix() const;

    void onEnable() override;
    void onDisable() override;

private:
    // Half the viewport's extent at one unit in front of the camera (perspective) or in
    // world units (orthographic).
    [[nodiscard]] Vec2 halfExtent() const;

    float aspectOverride_ = 0;
};

}  // namespace platform
