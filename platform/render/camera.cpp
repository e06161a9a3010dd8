/*
 * Converts points between world, viewport and screen space and builds the view and projection
 * matrices from the node's pose and the lens fields. halfExtent() is the common base: projecting,
 * unprojecting and the projection matrix take the size of the view from it, so they agree with
 * each other. World-to-screen and screen-to-world conversions pass through viewport space, and a
 * picking ray is made from two unprojected points. Enabling and disabling maintain the shared list
 * that main() and allCameras() read.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/application.h"
#include "platform/core/enabled_list.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"

namespace platform {

Camera* Camera::main() {
    for (Camera* camera : EnabledList<Camera>::items()) {
        if (camera->node()->compareTag("MainCamera")) return camera;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return EnabledList<Camera>::items(); }

void Camera::onEnable() { EnabledList<Camera>::add(this); }

void Camera::onDisable() { EnabledList<Camera>::remove(this); }

int Camera::pixelWidth() const {
    // Rounded to the nearest pixel, halves away from zero: half of a 1001 pixel screen gives 501.
    // aspect() works from the unrounded sizes instead.
    return static_cast<int>(std::lround(rect.width * static_cast<float>(Screen::width())));
}

int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(rect.height * static_cast<float>(Screen::height())));
}

float Camera::aspect() const {
    // Zero or less counts as unset, which is how resetAspect() returns to the screen's ratio.
    if (aspectOverride_ > 0) return aspectOverride_;
    float w = rect.width * static_cast<float>(Screen::width());
    float h = rect.height * static_cast<float>(Screen::height());
    // A rectangle without height gives 1 rather than a division by zero.
    return h > 0 ? w / h : 1;
}

Vec2 Camera::halfExtent() const {
    // The tangent of half the vertical angle is the half height at distance 1: 60 degrees gives
    // about 0.577, whatever the aspect. Only the width follows the aspect.
    float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDegToRad);
    return {halfHeight * aspect(), halfHeight};
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const { return viewportProjection()(world); }

Camera::ViewportProjection Camera::viewportProjection() const {
    return {node()->position(), node()->rotation().inverse(), halfExtent(), orthographic};
}

Vec3 Camera::ViewportProjection::operator()(Vec3 world) const {
    Vec3 local = toLocal * (world - position);
    // Perspective divides by depth, and a point in the camera's own plane uses 1 to avoid dividing
    // by zero. Behind the camera z is negative and mirrors x and y, so callers must check the sign
    // of the returned z.
    float scale = orthographic || local.z == 0 ? 1 : local.z;
    // With half.x 2, a point 5 to the right at depth 5 lands at 0.5 + 0.5 * 5 / 10 = 0.75.
    return {0.5f + 0.5f * local.x / (half.x * scale), 0.5f + 0.5f * local.y / (half.y * scale),
            local.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    Vec2 half = halfExtent();
    float scale = orthographic ? 1 : viewport.z;
    // Undoes the projection: viewport x 0.75 at depth 5 with half.x 2 gives 0.5 * 2 * 5 = 5 to the
    // right. In perspective a depth of 0 collapses every viewport point onto the camera's
    // position.
    Vec3 local{(viewport.x * 2 - 1) * half.x * scale, (viewport.y * 2 - 1) * half.y * scale,
               viewport.z};
    return node()->position() + node()->rotation() * local;
}

Vec3 Camera::screenToViewportPoint(Vec3 screen) const {
    float w = rect.width * static_cast<float>(Screen::width());
    float h = rect.height * static_cast<float>(Screen::height());
    return {(screen.x - rect.x * static_cast<float>(Screen::width())) / w,
            (screen.y - rect.y * static_cast<float>(Screen::height())) / h, screen.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const {
    auto sw = static_cast<float>(Screen::width());
    auto sh = static_cast<float>(Screen::height());
    return {(rect.x + viewport.x * rect.width) * sw, (rect.y + viewport.y * rect.height) * sh,
            viewport.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray Camera::screenPointToRay(Vec3 screen) const {
    Vec3 viewport = screenToViewportPoint(screen);
    // Two depths at the same viewport point give the direction for both lenses: parallel rays when
    // orthographic, spreading ones in perspective. Distances along the ray count from the near
    // plane, not from the camera.
    Vec3 nearPoint = viewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    Vec3 farPoint = viewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1});
    return {nearPoint, (farPoint - nearPoint).normalized()};
}

Mat4 Camera::viewMatrix() const {
    // World to the camera's left-handed local axes, then z flipped into OpenGL's eye space.
    Mat4 toLocal = Mat4::trs(node()->position(), node()->rotation(), Vec3::one()).inverse();
    Mat4 flipZ;
    flipZ.m[2][2] = -1;
    return flipZ * toLocal;
}

Mat4 Camera::projectionMatrix() const {
    Vec2 half = halfExtent();
    float n = nearClipPlane, f = farClipPlane;
    Mat4 p;
    if (orthographic) {
        // The first index of m is the column. This branch relies on a new Mat4 being the identity,
        // with m[3][3] at 1. Near and far map to -1 and 1: with n 1 and f 3, eye z -1 gives 1 - 2
        // = -1 and -3 gives 3 - 2 = 1.
        p.m[0][0] = 1 / half.x;
        p.m[1][1] = 1 / half.y;
        p.m[2][2] = -2 / (f - n);
        p.m[3][2] = -(f + n) / (f - n);
    } else {
        p.m[0][0] = 1 / half.x;
        p.m[1][1] = 1 / half.y;
        p.m[2][2] = -(f + n) / (f - n);
        // Puts the distance in front of the camera into w for the perspective divide; the
        // identity's 1 in m[3][3] has to be cleared for that.
        p.m[2][3] = -1;
        p.m[3][2] = -2 * f * n / (f - n);
        p.m[3][3] = 0;
    }
    return p;
}

void reflect(TypeBuilder<CameraClearFlags>& type) {
    type.name("platform.CameraClearFlags")
        .values({{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}});
}

void ViewportRect::reflect(TypeBuilder<ViewportRect>& type) {
    type.name("platform.ViewportRect")
        .field("x", &ViewportRect::x)
        .field("y", &ViewportRect::y)
        .field("width", &ViewportRect::width)
        .field("height", &ViewportRect::height);
}

// The aspect override is not registered, so it is set only through setAspect() and resetAspect().
void Camera::reflect(TypeBuilder<Camera>& type) {
    type.name("platform.Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("rect", &Camera::rect)
        .field("depth", &Camera::depth)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask);
}

}  // namespace platform
