#pragma once
// The 3D half of the shop screen: a camera of its own, drawn under the screen's canvas, that
// sees the showcases alone (runners turning, bullets looping with their trails) and stands each
// one behind the card window that holds it, on every screen size. It lives far below the track,
// on the layer "Showcase", and shows only while the shop is open.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace VantorGame::Menus {

class ShopStage : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<ShopStage>& type);

    static constexpr const char* kLayerName = "Showcase";
    // World units of the stage across one unit of the 1080 x 1920 canvas.
    static constexpr float kWorldPerCanvasUnit = 0.01f;

    platform::Ref<platform::Camera> view;
    // Distance in front of the camera at which the showcases stand.
    float depth = 10;

    void awake() override;
    // Keeps `showcase` behind `window`, `offset` away in world units, turning about its
    // vertical axis `turn` degrees per second, and shown while the window is.
    void Hold(platform::RectTransform* window, platform::Node* showcase, platform::Vec3 offset,
              float turn);
    void lateUpdate() override;

private:
    struct Held {
        platform::Ref<platform::RectTransform> window;
        platform::Ref<platform::Node> showcase;
        platform::Vec3 offset;
        float turn = 0;
    };
    std::vector<Held> held_;
};

}  // namespace VantorGame::Menus
