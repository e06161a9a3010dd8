/*
 * Checks how a camera maps world points to screen, viewport and rays, and how the main camera is
 * chosen. The fixture turns one untagged camera to face +X, so depth is world x, up is world y and
 * right is -z. The expected pixels are worked out by hand from the view's half width and half
 * height, then compared with the camera's answer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/node.h"
#include "platform/render/camera.h"
#include "platform/testing/harness.h"

namespace platform {
namespace {

// A 1080 x 1920 screen, the camera at the origin looking along +X with +Y up.
class CameraProjection : public ::testing::Test {
protected:
    CameraProjection() {
        node = Node::create("Camera");
        node->setEulerAngles({0, 90, 0});
        camera = node->addComponent<Camera>();
    }
    Harness h;
    Node* node;
    Camera* camera;
};

TEST_F(CameraProjection, PerspectiveAndOrthographicPlaceTheSameWorldPointAsExpected) {
    const Vec3 point{10, 1, -2};  // -Z is the camera's right
    camera->fieldOfView = 25;
    // The field of view is vertical, so half of it, 12.5 degrees, gives the half height at depth
    // 10: about 2.22. The width follows from the screen's shape: about 1.25.
    const float halfHeight = 10 * std::tan(12.5f * kDegToRad);
    const float halfWidth = halfHeight * 1080.0f / 1920.0f;
    Vec3 screen = camera->worldToScreenPoint(point);
    // 2 / 1.25 is beyond the edge of the view, so x comes to about 1406 on a screen 1080 wide:
    // points outside are not clamped. Screen y grows upwards from the bottom.
    EXPECT_NEAR(screen.x, 540 + 540 * (2 / halfWidth), 0.5f);
    EXPECT_NEAR(screen.y, 960 + 960 * (1 / halfHeight), 0.5f);
    EXPECT_NEAR(screen.z, 10, 1e-4f);

    camera->orthographic = true;
    camera->orthographicSize = 5;
    screen = camera->worldToScreenPoint(point);
    // Depth plays no part here: the half height is 5 and the half width 2.8125, which puts the
    // point near (924, 1152).
    EXPECT_NEAR(screen.x, 540 + 540 * (2 / (5 * 0.5625f)), 0.5f);
    EXPECT_NEAR(screen.y, 960 + 960 * (1.0f / 5), 0.5f);
}

TEST_F(CameraProjection, ScreenPointsRoundTripAndRaysLeaveThroughThem) {
    for (bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        const Vec3 world{20, -3, 4};
        // The depth in the screen point's z is what lets the way back find the same world point.
        const Vec3 back = camera->screenToWorldPoint(camera->worldToScreenPoint(world));
        EXPECT_NEAR(distance(back, world), 0, 1e-3f) << "orthographic " << orthographic;
        const Ray ray = camera->screenPointToRay(camera->worldToScreenPoint(world));
        const Vec3 toPoint = world - ray.origin;
        // The cross product is zero when the ray runs along the line to the point. Measuring from
        // the ray's own origin makes the check fit both projections.
        EXPECT_NEAR(cross(ray.direction, toPoint).length(), 0, 1e-2f)
            << "orthographic " << orthographic;
    }
}

TEST_F(CameraProjection, ViewportRectMapsScreenToViewportAndDrivesTheAspect) {
    camera->rect = {0.5f, 0, 0.5f, 0.5f};
    EXPECT_NEAR(camera->aspect(), 540.0f / 960.0f, 1e-6f);
    // The rect covers pixels 540 to 1080 across and 0 to 960 up, so (810 - 540) / 540 and 480 /
    // 960 are both 0.5.
    const Vec3 viewport = camera->screenToViewportPoint({810, 480, 0});
    EXPECT_NEAR(viewport.x, 0.5f, 1e-6f);
    EXPECT_NEAR(viewport.y, 0.5f, 1e-6f);
    camera->setAspect(2);
    EXPECT_EQ(camera->aspect(), 2);
}

TEST_F(CameraProjection, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    // The fixture's camera is enabled but has no tag, so it does not qualify, not even as a
    // fallback once the tagged one is disabled.
    EXPECT_EQ(Camera::main(), nullptr);
    Node* other = Node::create("Main");
    other->setTag("MainCamera");
    auto* tagged = other->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), tagged);
    tagged->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace platform
