#pragma once
// A panel shown over the page, on the menu manager's popup stack. It renders on the camera
// that the blur of the page behind leaves sharp.

#include "framework/menu/menu.h"

namespace VantorGameEngine {

class Popup : public Menu {
public:
    static void reflect(platform::TypeBuilder<Popup>& type);

    static constexpr const char* kNoBlurCamera = "CameraNoBlurPrincipale";

    void awake() override;
    void start() override;
    void AnimationOpenStarted() override;
    void AnimationClosedStarted() override;
    void AnimationClosedEnded() override;
    void BackTrigger() override;
};

}  // namespace VantorGameEngine
