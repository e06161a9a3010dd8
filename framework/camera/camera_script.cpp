/*
 * Compares the screen's aspect ratio with ratioWidth / ratioHeight and adjusts cameraToUpdate,
 * either through its orthographic size or through its viewport rectangle. The fit runs once in
 * start and afterwards only when updateIt is set or UpdateCamera is called, so a change of screen
 * size alone doesn't trigger it. The camera behind the bars is static, so all instances share one.
 */
#include "framework/camera/camera_script.h"

#include <limits>

#include "platform/core/application.h"
#include "platform/core/float_text.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"

platform::Ref<platform::Camera> CameraScript::backgroundCam;

namespace {

// Cuts digits off rather than rounding, so 0.7539 matches a target of 0.75 while 0.749 becomes
// 0.74 and doesn't.
float toTwoDecimals(float value) { return static_cast<float>(static_cast<int>(value * 100)) / 100; }

}  // namespace

void CameraScript::awake() {
    if (!cameraToUpdate) platform::Log::error("No camera available");
}

void CameraScript::start() { UpdateCamera(); }

void CameraScript::update() {
    if (!updateIt) return;
    updateIt = false;
    UpdateCamera();
}

void CameraScript::UpdateCamera() {
    if (!cameraToUpdate) {
        platform::Log::error("No camera available");
        return;
    }
    const float s = static_cast<float>(platform::Screen::width()) /
                    static_cast<float>(platform::Screen::height());
    platform::Log::info("screenRatio " + platform::floatToString(s));
    const float t = ratioWidth / ratioHeight;
    platform::Log::info("targetRatio " + platform::floatToString(t));
    if (useOrtoSize)
        FitByOrthographicSize(*cameraToUpdate, s, t);
    else
        FitByViewport(*cameraToUpdate, s, t);
}

void CameraScript::FitByOrthographicSize(platform::Camera& camera, float screenRatio,
                                         float targetRatio) const {
    // Drops any bars that an earlier viewport fit left on the camera.
    camera.rect = {};
    if (screenRatio >= targetRatio) {
        platform::Log::info("1");
        camera.orthographicSize = ratioHeight * 0.5f;
    } else {
        platform::Log::info("2");
        // Grows the view until the target width fits. For 960 x 1280 on a 1080 x 1920 screen the
        // ratios are 0.75 and 0.5625, so the size is 1.333 * 640, about 853, and the visible width
        // is 2 * 853 * 0.5625, about 960.
        camera.orthographicSize = targetRatio / screenRatio * ratioHeight * 0.5f;
    }
    camera.setAspect(forceAspectRatio ? targetRatio : screenRatio);
}

void CameraScript::FitByViewport(platform::Camera& camera, float screenRatio, float targetRatio) {
    if (toTwoDecimals(screenRatio) == toTwoDecimals(targetRatio)) {
        platform::Log::info("test 1");
        camera.rect = {};
    } else if (screenRatio < targetRatio) {
        platform::Log::info("test 2");
        // Half of the unused height, as a fraction of the screen: ratios of 0.5625 and 0.75 give
        // 0.125 below and above, leaving 0.75 for the picture.
        const float bar = (1 - screenRatio / targetRatio) * 0.5f;
        camera.rect = {0, bar, 1, 1 - 2 * bar};
        if (!backgroundCam && useBackgroundCam) {
            platform::Node* holder = platform::Node::create("BackgroundCam", node());
            auto* black = holder->addComponent<platform::Camera>();
            black->depth =
                static_cast<float>(std::numeric_limits<int>::min());  // before every other camera
            black->clearFlags = platform::CameraClearFlags::SolidColor;
            black->backgroundColor = {0, 0, 0, 1};
            // Draws no layers; this camera only clears the screen to black.
            black->cullingMask = 0;
            backgroundCam = black;
        }
    } else {
        platform::Log::info("test 3");
        camera.rect = {};
        if (backgroundCam) {
            // No bars are needed here, so the holder node goes together with its camera; clearing
            // the reference lets a later narrow fit create a new one.
            platform::Object::destroyImmediate(backgroundCam->node());
            backgroundCam = nullptr;
        }
    }
}

void CameraScript::reflect(platform::TypeBuilder<CameraScript>& type) {
    type.name("CameraScript")
        .field("updateIt", &CameraScript::updateIt)
        .field("cameraToUpdate", &CameraScript::cameraToUpdate)
        .field("forceAspectRatio", &CameraScript::forceAspectRatio)
        .field("useOrtoSize", &CameraScript::useOrtoSize)
        .field("ratioWidth", &CameraScript::ratioWidth)
        .field("ratioHeight", &CameraScript::ratioHeight)
        .field("useBackgroundCam", &CameraScript::useBackgroundCam)
        .operation("UpdateCamera", &CameraScript::UpdateCamera);
}
