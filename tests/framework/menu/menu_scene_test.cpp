// A page that lives in a scene of its own: loaded when shown, unloaded when replaced, and
// every second unload purges the assets nothing holds any more.

#include <functional>
#include <memory>

#include "menu_fixture.h"
#include "platform/core/asset_cache.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"

namespace VantorGameEngine {
namespace {

// Goes from the start page to DemoShopPage and back twice, watching one unused asset through a
// weak pointer to tell which of the two unloads purges.
TEST_F(MenuTest, SceneBackedPageLoadsUnloadsAndEverySecondUnloadPurges) {
    platform::Scenes::load("menu-demo");
    h.step();
    MenuManager& m = *MenuManager::Instance();
    const auto showAndSettle = [&](const std::string& page) {
        m.ShowMenu(page);
        stepUntil([&] {
            return m.CurrentMenu && m.CurrentMenu->nameID == page && !m.isInMenuTransition;
        });
    };
    stepUntil([&] { return m.CurrentMenu && !m.isInMenuTransition; });
    // The start page is whatever the demo scene opens, so its name is read instead of assumed.
    const std::string home = m.CurrentMenu->nameID;

    // An asset only the cache holds: the purge drops it.
    std::weak_ptr<platform::Material> unused =
        platform::AssetCache::instance().load<platform::Material>("materials/red.json");
    // The weak pointer watches the material without keeping it alive, so it expires as soon as the
    // last owner lets go.
    ASSERT_FALSE(unused.expired());

    showAndSettle("DemoShopPage");
    EXPECT_TRUE(platform::Scenes::isLoaded("DemoShopPage"));
    showAndSettle(home);
    // The scene may still be loaded when the page transition ends, so the unload has its own wait.
    // The three frames after it leave time for a purge.
    stepUntil([&] { return !platform::Scenes::isLoaded("DemoShopPage"); });
    h.step(3);
    EXPECT_FALSE(unused.expired()) << "the first unload keeps unused assets";

    showAndSettle("DemoShopPage");
    EXPECT_TRUE(platform::Scenes::isLoaded("DemoShopPage"));
    showAndSettle(home);
    stepUntil([&] { return !platform::Scenes::isLoaded("DemoShopPage"); });
    h.step(3);
    EXPECT_TRUE(unused.expired()) << "the second unload purges them";
    EXPECT_FALSE(h.log().containsError("Menu not found"));
}

// Runs four ways of asking for a menu by name against the same unloaded scene. Each must load the
// scene before it looks up the menu, or the lookup would log "Menu missing".
TEST_F(MenuTest, EveryShowingByNameLoadsTheSceneOfASceneBackedMenuFirst) {
    MenuManager& m = load(menuNode("Home"));
    // Links the menu name to the scene that holds it. The entry is made by hand because the loaded
    // test scene contains Home alone.
    m.menuSceneMapping["DemoShopPage"] = "DemoShopPage";
    Menu* preloaded = nullptr;
    struct Case {
        const char* operation;
        std::function<void()> ask;
        std::function<bool()> handedOver;
    };
    const auto holds = [](const platform::Ref<Menu>& slot) {
        return slot && slot->nameID == "DemoShopPage";
    };
    for (const Case& c : {
             Case{"header", [&] { m.ShowHeader("DemoShopPage"); },
                  [&] { return holds(m.CurrentHeader); }},
             Case{"footer", [&] { m.ShowFooter("DemoShopPage"); },
                  [&] { return holds(m.CurrentFooter); }},
             Case{"notification", [&] { m.ShowNotification("DemoShopPage"); },
                  [&] { return holds(m.CurrentNotification); }},
             Case{"preload",
                  [&] { m.PreloadMenu("DemoShopPage", [&](Menu* menu) { preloaded = menu; }); },
                  [&] { return preloaded != nullptr && preloaded->nameID == "DemoShopPage"; }},
         }) {
        // A scene left over from the case before would let this one pass without loading anything,
        // so the test stops here.
        ASSERT_FALSE(platform::Scenes::isLoaded("DemoShopPage")) << c.operation;
        c.ask();
        stepUntil(c.handedOver);
        EXPECT_TRUE(platform::Scenes::isLoaded("DemoShopPage")) << c.operation;
        EXPECT_FALSE(h.log().containsError("Menu missing")) << c.operation;
        // The unload runs as a task over several frames, so both the manager's own record and the
        // engine's scene list are awaited before the next case.
        m.startTask(m.UnloadMenuScene(m.GetMenu("DemoShopPage")));
        stepUntil(
            [&] { return m.sceneLoaded.empty() && !platform::Scenes::isLoaded("DemoShopPage"); });
        // The preloaded menu went away with its scene; the pointer must not satisfy a later check.
        preloaded = nullptr;
    }
}

}  // namespace
}  // namespace VantorGameEngine
