/*
 * Walks through the demo menu as a player would: home page, settings popup, shop page in its own
 * scene, and back with Escape. Each input is followed by a wait for the state it leads to, because
 * pages and popups need frames to settle.
 */
#include "menu_fixture.h"
#include "platform/core/scene.h"
#include "platform/ui/event_system.h"

namespace VantorGameEngine {
namespace {

class MenuDemoTest : public MenuTest {
protected:
    void click(platform::Vec2 at) {
        platform::EventSystem* events = platform::EventSystem::current();
        ASSERT_NE(events, nullptr);
        events->injectPointer(platform::PointerAction::Down, at);
        events->injectPointer(platform::PointerAction::Up, at);
    }
    // Gives an empty name while no menu is current, so the waits can poll it before the first page
    // is up.
    std::string page() {
        const Menu* current = MenuManager::Instance()->CurrentMenu.get();
        return current != nullptr ? current->nameID : "";
    }
};

TEST_F(MenuDemoTest, ClicksThroughPagesAPopupAndBackWithEscape) {
    platform::Scenes::load("menu-demo");
    h.step();  // the load takes effect on the next frame; asking for the manager before would make
               // one
    stepUntil([&] { return page() == "DemoHomePage" && settled(); });
    MenuManager& m = *MenuManager::Instance();
    stepUntil([&] { return m.CurrentHeader.get() != nullptr; });

    click({540, 960 - 760});  // Settings
    stepUntil([&] { return m.CurrentPopup.get() != nullptr && m.CurrentPopup->isReady; });
    click({540, 960 - 200});  // Close
    // An empty popup stack is not enough: the page must be unlocked as well before the Shop click.
    stepUntil([&] { return m.StackPopup.empty() && !m.CurrentMenu->isLocked(); });

    click({540, 960 - 600});  // Shop, a page in a scene of its own
    stepUntil([&] { return page() == "DemoShopPage" && settled(); });
    EXPECT_TRUE(platform::Scenes::isLoaded("DemoShopPage"));

    platform::Input::simulateKeyPress(platform::KeyCode::Escape);
    stepUntil([&] { return page() == "DemoHomePage" && settled(); });
    stepUntil([&] { return !platform::Scenes::isLoaded("DemoShopPage"); });
    // Extra frames give late errors time to reach the log; the count of 1 means one manager served
    // the whole run.
    h.step(200);
    EXPECT_FALSE(h.log().containsError("Menu not found"));
    EXPECT_EQ(h.log().count("Awake Menu Manager"), 1);
}

}  // namespace
}  // namespace VantorGameEngine
