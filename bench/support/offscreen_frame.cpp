/*
 * Sets up a harness and a headless window of the same fixed size, then draws one frame per call.
 */
#include "offscreen_frame.h"

#include <GLES3/gl3.h>

namespace bench {
namespace {

platform::HarnessOptions offscreenOptions() {
    platform::HarnessOptions options;
    options.screenWidth = OffscreenFrame::kWidth;
    options.screenHeight = OffscreenFrame::kHeight;
    return options;
}

platform::WindowConfig offscreenWindow() {
    platform::WindowConfig config;
    config.headless = true;
    config.width = OffscreenFrame::kWidth;
    config.height = OffscreenFrame::kHeight;
    return config;
}

}  // namespace

// The harness is declared before graphics and so is built first, which matters because
// installGraphics needs its app.
OffscreenFrame::OffscreenFrame()
    : harness(offscreenOptions()),
      graphics(platform::installGraphics(harness.app(), offscreenWindow())) {}

void OffscreenFrame::draw() {
    harness.step();
    glFinish();
}

}  // namespace bench
