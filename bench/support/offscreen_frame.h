#pragma once
// A headless application drawing at 540 x 960 offscreen on the software renderer, the size
// the drawn benchmarks measure: the harness with the window and the 3D renderer installed.

#include "platform/render/window_system.h"
#include "platform/testing/harness.h"

namespace bench {

struct OffscreenFrame {
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    OffscreenFrame();

    // One frame, waited for until the software renderer has finished it.
    void draw();

    platform::Harness harness;
    platform::GraphicsSystems graphics;
};

}  // namespace bench
