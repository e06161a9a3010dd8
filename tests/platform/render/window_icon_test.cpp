/*
 * Opens a headless window with an existing and with a missing icon file, and checks that the
 * second only logs errors.
 */
#include <gtest/gtest.h>

#include "platform/render/window_system.h"
#include "platform/testing/harness.h"

namespace platform {
namespace {

TEST(WindowIcon, TheShippedIconIsTakenAndAMissingOneIsNamedWithoutStoppingTheWindow) {
    Harness h;
    const struct {
        std::string icon;
        bool error;
    } cases[] = {{h.assetsPath() + "/textures/icon.png", false},
                 {h.assetsPath() + "/textures/no-such-icon.png", true}};
    for (const auto& c : cases) {
        // Without clearing, a message from an earlier case could satisfy or spoil the checks,
        // which demand both its presence and its absence.
        h.log().clear();
        WindowConfig config;
        config.headless = true;
        config.iconPath = c.icon;
        const WindowSystem window(config);
        EXPECT_EQ(h.log().containsError("graphics: no window icon"), c.error) << c.icon;
        EXPECT_EQ(h.log().containsError(c.icon), c.error) << c.icon;
        EXPECT_GT(window.drawableWidth(), 0) << c.icon;
    }
}

}  // namespace
}  // namespace platform
