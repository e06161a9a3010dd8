/*
 * Follows the automatic quality choice from the settings drawer to the renderer's scale mode and
 * into the saved preferences. It runs on headless graphics, first applying the default without a
 * drawer, then switching the choice off and on again through one.
 */
#include <gtest/gtest.h>

#include "game/menus/settings_drawer.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/render_scale.h"
#include "platform/render/render_system.h"
#include "platform/render/window_system.h"
#include "platform/services/preferences.h"
#include "platform/testing/harness.h"

namespace VantorGame {
namespace {

TEST(AutoQuality, TheDrawersChoiceSetsTheRenderScaleAndIsKept) {
    platform::Harness h;
    const platform::GraphicsSystems graphics =
        platform::installGraphics(h.app(), {.headless = true, .width = 90, .height = 160});
    platform::RenderScale& scale = graphics.renderer->renderScale();
    Menus::SettingsDrawer::ApplyQuality();
    EXPECT_EQ(scale.mode(), platform::RenderScaleMode::Auto);  // on unless chosen otherwise

    platform::Scenes::create("Menu");
    auto* drawer = platform::Node::create("Settings")->addComponent<Menus::SettingsDrawer>();
    drawer->SetAutoQuality(false);
    EXPECT_EQ(scale.mode(), platform::RenderScaleMode::Full);
    // The fallback passed here is 1, so reading 0 proves that the choice was stored and not merely
    // missing.
    EXPECT_EQ(platform::Preferences::current().getInt(Menus::SettingsDrawer::kAutoQualityKey, 1),
              0);
    drawer->SetAutoQuality(true);
    EXPECT_EQ(scale.mode(), platform::RenderScaleMode::Auto);
}

}  // namespace
}  // namespace VantorGame
