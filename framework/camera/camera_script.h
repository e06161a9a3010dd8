#pragma once
// Fits a camera to the screen's aspect ratio against a target resolution: by orthographic
// size, or by a viewport with black bars above and below on screens narrower than the target.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"

class CameraScript : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<CameraScript>& type);

    // Refit at the next frame, then clear.
    bool updateIt = false;
    platform::Ref<platform::Camera> cameraToUpdate;
    // In orthographic mode, give the camera the target aspect instead of the screen's.
    bool forceAspectRatio = false;
    bool useOrtoSize = true;
    float ratioWidth = 960;
    float ratioHeight = 1280;
    // Create a black camera behind the others for the bars.
    bool useBackgroundCam = false;

    void UpdateCamera();

    void awake() override;
    void start() override;
    void update() override;

private:
    void FitByOrthographicSize(platform::Camera& camera, float screenRatio,
                               float targetRatio) const;
    void FitByViewport(platform::Camera& camera, float screenRatio, float targetRatio);

    // Shared by every instance; reads none once its node is gone.
    static platform::Ref<platform::Camera> backgroundCam;
};
