#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "offscreen_window.h"
#include "platform/core/scene.h"
#include "render_demo_scene.h"

namespace platform {
namespace {

long residentKilobytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// An offscreen window shows nothing, so nothing but the window waits for a frame to be
// finished: frames that pile up unfinished hold their memory.
TEST(OffscreenFrames, ManyFramesHoldNoMoreMemoryThanAFew) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer holds freed memory back for a while";
#endif
    OffscreenWindow window;
    buildRenderDemo(*Scenes::create("Demo"));
    window.harness.step(60);
    const long settled = residentKilobytes();
    window.harness.step(600);
    EXPECT_LT(residentKilobytes() - settled, 8 * 1024);
}

}  // namespace
}  // namespace platform
