#pragma once
// A harness with the offscreen window and renderer installed, at a small portrait size.

#include <memory>

#include "platform/render/register_render_types.h"
#include "platform/render/window_system.h"
#include "platform/testing/harness.h"

namespace platform {

struct OffscreenWindow {
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 320;

    OffscreenWindow() : harness(options()) {
        registerRenderTypes();
        WindowConfig config;
        config.headless = true;
        config.width = kWidth;
        config.height = kHeight;
        graphics = installGraphics(harness.app(), config);
    }

    static HarnessOptions options() {
        HarnessOptions o;
        o.screenWidth = kWidth;
        o.screenHeight = kHeight;
        return o;
    }

    Harness harness;
    GraphicsSystems graphics{};
};

}  // namespace platform
