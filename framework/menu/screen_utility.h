#pragma once
// Where a UI rectangle lies on the screen.

#include "platform/render/camera.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_transform.h"

namespace VantorGameEngine {

class ScreenUtility {
public:
    ScreenUtility() = delete;

    // Projected by `cam`, the main camera by default; without any camera the world units are
    // taken as screen pixels, as on an overlay canvas.
    static platform::Rect RectTransformToScreenSpace(platform::RectTransform& transform,
                                                     const platform::Camera* cam = nullptr);
};

}  // namespace VantorGameEngine
