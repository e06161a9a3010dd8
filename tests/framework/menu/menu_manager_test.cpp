/*
 * Drives the menu manager through simulated frames and checks which page, popup, header, footer or
 * notification is current, locked or focused afterwards. A test that calls pages() starts from a
 * settled Home page with five more menus loaded. Requests on the manager may finish in the call
 * itself or over later frames, so the tests check some results at once and use stepUntil or h.step
 * to run frames for the rest. The engine's log serves as the record of what was refused and in
 * which order menus entered and left.
 */
#include "framework/menu/popup.h"
#include "menu_fixture.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"

namespace VantorGameEngine {
namespace {

class MenuManagerTest : public MenuTest {
protected:
    // Loads six menus and returns once Home has settled, so a test's first request never meets the
    // opening transition. Ask and Sure are loaded as "Popup", while Toast is a plain "Menu"; a
    // later test depends on that difference.
    MenuManager& pages() {
        MenuManager& m = load(menuNode("Home") + "," + menuNode("Shop") + "," +
                              menuNode("Ask", "Popup") + "," + menuNode("Sure", "Popup") + "," +
                              menuNode("Top", "Menu") + "," + menuNode("Toast", "Menu"));
        m.ShowMenu("Home");
        stepUntil([&] { return settled(); });
        return m;
    }
    // Asks the popup itself, not the manager's CurrentPopup, so a test can wait for either one or
    // for both.
    bool popupOpen(const char* name) { return menu(name)->isReady; }
};

TEST_F(MenuManagerTest, APageRequestedTwiceInOneFrameShowsOnceAndDropsTheSecondCompletion) {
    MenuManager& m = pages();
    int first = 0, second = 0;
    m.ShowMenu("Shop", [&] { ++first; });
    // No frame runs between the two calls, so this request arrives while the first is still
    // unfinished. It is dropped together with its completion, not queued.
    m.ShowMenu("Shop", [&] { ++second; });
    stepUntil([&] { return settled(); });
    // Thirty further frames give a late second completion or a second entry time to appear before
    // the counts are read.
    h.step(30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(h.log().count("Enter Shop"), 1);
}

TEST_F(MenuManagerTest, BackTargetsDoNotBounceBetweenTwoPages) {
    MenuManager& m = pages();
    m.ShowMenu("Shop");
    stepUntil([&] { return settled(); });
    EXPECT_EQ(menu("Shop")->lastMenu(), "Home");
    menu("Shop")->BackTrigger();
    // Waiting for the page as well as for settled() keeps the wait from ending while Shop is still
    // current.
    stepUntil([&] { return settled() && m.CurrentMenu.get() == menu("Home"); });
    // Going back must not record Shop as Home's own back target, or the next back would return to
    // Shop. The manager's LastMenu still names the page just left.
    EXPECT_EQ(menu("Home")->lastMenu(), "");
    EXPECT_EQ(m.LastMenu, "Shop");
}

// Covers the requests that start no transition: the page already shown, an unknown name and an
// empty name. A caller waiting for its completion must still get it.
TEST_F(MenuManagerTest, RefusedAndRepeatedPagesRunTheirCompletionAtOnce) {
    MenuManager& m = pages();
    struct Case {
        const char* name;
        const char* log;
        bool error;
    };
    for (const Case& c :
         {Case{"Home", "not show twice menu", false},
          Case{"Nowhere", "Menu not found Nowhere", true}, Case{"", "Menu not found ", true}}) {
        // Without this the last case proves nothing: its text "Menu not found " is also the start
        // of the line logged for Nowhere.
        h.log().clear();
        int done = 0;
        m.ShowMenu(c.name, [&] { ++done; });
        // No frame has run since the request, so the completion was called inside ShowMenu.
        EXPECT_EQ(done, 1) << c.name;
        // Repeating the current page is logged as information, a missing page as an error.
        EXPECT_TRUE(c.error ? h.log().containsError(c.log) : h.log().containsInfo(c.log));
        // A refused request must leave no transition flag and no lock behind, since no later step
        // of a transition would clear them.
        EXPECT_FALSE(m.isInMenuTransition);
        EXPECT_FALSE(menu("Home")->isLocked());
    }
}

TEST_F(MenuManagerTest, PreservingLockKeepsALockedHeaderLockedAndUnlocksTheFooter) {
    MenuManager& m = pages();
    // The slots are filled directly instead of through ShowHeader and ShowFooter, so the test
    // alone decides the lock states.
    m.CurrentHeader = menu("Top");
    m.CurrentFooter = menu("Toast");
    m.CurrentHeader->Lock();
    m.CurrentFooter->Unlock();
    // With true, the lock remembers what was locked before. The header already was, so the
    // matching UnlockMenu leaves it locked; the footer was not, so it is released.
    m.LockMenu(true);
    EXPECT_TRUE(m.CurrentFooter->isLocked());
    m.UnlockMenu();
    EXPECT_FALSE(m.CurrentFooter->isLocked());
    EXPECT_TRUE(m.CurrentHeader->isLocked());
    EXPECT_FALSE(m.CurrentMenu->isLocked());
}

// Escape goes to one panel at most: a panel that is present takes the key even if it cannot act on
// it, and nothing behind it goes back.
TEST_F(MenuManagerTest, EscapeStopsAtTheFirstPresentPanel) {
    MenuManager& m = pages();
    m.ShowMenu("Shop");
    stepUntil([&] { return settled(); });
    m.CurrentMenu->Lock();
    platform::Input::simulateKeyPress(platform::KeyCode::Escape);
    // Waiting on a condition cannot show that nothing happens, so a fixed number of frames runs
    // before the page is checked.
    h.step(30);
    EXPECT_EQ(m.CurrentMenu.get(), menu("Shop"));
    m.CurrentMenu->Unlock();
    // The slot being filled is enough to stop Escape, although Toast was never opened and the page
    // is now unlocked.
    m.CurrentNotification = menu("Toast");  // present but closed
    platform::Input::simulateKeyPress(platform::KeyCode::Escape);
    h.step(30);
    EXPECT_EQ(m.CurrentMenu.get(), menu("Shop"));
    // With the slot empty again the same key press reaches Shop and leads back to Home.
    m.CurrentNotification = nullptr;
    platform::Input::simulateKeyPress(platform::KeyCode::Escape);
    stepUntil([&] { return settled() && m.CurrentMenu.get() == menu("Home"); });
}

TEST_F(MenuManagerTest, AHeldEscapeGoesBackOnce) {
    MenuManager& m = pages();
    m.ShowMenu("Shop");
    stepUntil([&] { return settled(); });
    // Only the key-down is simulated, so the key still counts as held when Home becomes current
    // and during the frames after that.
    platform::Input::simulateKeyDown(platform::KeyCode::Escape);
    stepUntil([&] { return settled() && m.CurrentMenu.get() == menu("Home"); });
    // At 60 frames a second this is two more seconds of holding, enough for a repeated back to
    // show.
    h.step(120);
    EXPECT_EQ(m.CurrentMenu.get(), menu("Home"));
    EXPECT_EQ(h.log().count("Enter Shop"), 1);  // no bouncing back and forth
    platform::Input::simulateKeyUp(platform::KeyCode::Escape);
}

TEST_F(MenuManagerTest, LoadingSpriteTurnsOnlyWithGameTime) {
    MenuManager& m = load(R"({"name": "Loading", "children": [{"name": "Spinner"}]})");
    platform::Node* loading = platform::Scenes::byName("TestScene")->findRoot("Loading");
    m.SetLoading(loading, loading->find("Spinner"));
    m.ShowLoadingSprite();
    // Frames still run at scale 0 but no game time passes, so an angle advanced per frame instead
    // of by game time would move here.
    platform::Time::setTimeScale(0);
    h.step(10);
    EXPECT_NEAR(m.loadingSprite->localEulerAngles().z, 0, 1e-3);
    platform::Time::setTimeScale(1);
    h.step(30);  // half a second
    // 310 is -50 degrees taken into 0 to 360: half a second of turning at 100 degrees a second in
    // the negative direction.
    EXPECT_NEAR(m.loadingSprite->localEulerAngles().z, 310, 0.5);
}

TEST_F(MenuManagerTest, APopupLocksThePageUntilItHasClosed) {
    MenuManager& m = pages();
    bool hidden = false;
    m.ShowPopup("Ask");
    // The page is locked within the call, before a frame runs; the loss of focus is checked once
    // the popup is current.
    EXPECT_TRUE(menu("Home")->isLocked());
    stepUntil([&] { return m.CurrentPopup.get() == menu("Ask"); });
    EXPECT_FALSE(menu("Home")->haveFocus);
    // A null popup stands for the one on top. The completion waits for the closing to finish, so
    // it has not run when the call returns.
    m.HidePopup(nullptr, false, [&] { hidden = true; });
    EXPECT_FALSE(hidden);
    stepUntil([&] { return hidden; });
    // By the time the completion runs, the popup is closed and the page has its lock lifted and
    // its focus back, so a completion can use the page at once.
    EXPECT_TRUE(menu("Ask")->IsClosed);
    EXPECT_FALSE(menu("Home")->isLocked());
    EXPECT_TRUE(menu("Home")->haveFocus);
}

TEST_F(MenuManagerTest, HidingTheTopPopupHandsFocusToTheOneBeneath) {
    MenuManager& m = pages();
    m.ShowPopup("Ask");
    stepUntil([&] { return popupOpen("Ask"); });
    m.ShowPopup("Sure");
    stepUntil([&] { return m.CurrentPopup.get() == menu("Sure") && popupOpen("Sure"); });
    EXPECT_FALSE(menu("Ask")->haveFocus);
    // Ask stays on the stack under Sure without focus, which is what lets the next hide return to
    // it.
    EXPECT_EQ(m.StackPopup.size(), 2u);
    m.HidePopup();
    stepUntil([&] { return m.CurrentPopup.get() == menu("Ask"); });
    EXPECT_TRUE(menu("Ask")->haveFocus);
    EXPECT_FALSE(menu("Ask")->isLocked());
    // The page stays locked while a popup remains; hiding Sure unlocks Ask but not Home.
    EXPECT_TRUE(menu("Home")->isLocked());
    m.HidePopup();
    stepUntil([&] { return m.StackPopup.empty() && !menu("Home")->isLocked(); });
}

TEST_F(MenuManagerTest, ReplacingAllClosesTopFirstAndRestoresThePageBeforeOpening) {
    MenuManager& m = pages();
    m.ShowPopup("Ask");
    stepUntil([&] { return popupOpen("Ask"); });
    m.ShowPopup("Sure");
    stepUntil([&] { return popupOpen("Sure"); });
    m.ShowPopup("Toast", true);  // not a popup: counts as missing
    EXPECT_TRUE(h.log().containsError("Menu missing Toast"));
    // Drops the Enter lines of the first openings, so the order read below covers the replacement
    // alone.
    h.log().clear();
    bool shown = false;
    // Ask is itself on the stack here. Replacing closes it along with Sure and opens it afresh,
    // which leaves a stack of one, not two.
    m.ShowPopup(menu<Popup>("Ask"), true, [&] { shown = true; });
    stepUntil([&] { return shown; });
    EXPECT_EQ(m.StackPopup.size(), 1u);
    EXPECT_EQ(m.CurrentPopup.get(), menu("Ask"));

    std::vector<std::string> order;
    for (const auto& line : h.log().lines()) {
        if (line.text.starts_with("Leave ") || line.text.starts_with("Enter ")) {
            order.push_back(line.text);
        }
    }
    // Both popups must have left before the new one enters, the top one first.
    EXPECT_EQ(order, (std::vector<std::string>{"Leave Sure", "Leave Ask", "Enter Ask"}));
}

TEST_F(MenuManagerTest, AnUnnamedPopupOrNotificationIsReportedMissingAndCallsBack) {
    MenuManager& m = pages();
    int calls = 0;
    // An empty name is handled like an unknown one: an error in the log, and the completion called
    // within the call so that the caller is not left waiting.
    m.ShowPopup("", false, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(h.log().containsError("Menu missing "));
    h.log().clear();
    m.ShowNotification("");
    EXPECT_TRUE(h.log().containsError("Menu missing "));
    EXPECT_EQ(m.CurrentNotification.get(), nullptr);
}

// The two failures differ for a caller: with an empty stack there is nothing left to hide, so the
// completion runs, while naming a popup that is not on the stack runs nothing. The count therefore
// stays at 1.
TEST_F(MenuManagerTest, HidingWithoutAPopupStillCallsBackButAnUnknownPopupDoesNot) {
    MenuManager& m = pages();
    int calls = 0;
    m.HidePopup(nullptr, false, [&] { ++calls; });
    EXPECT_TRUE(h.log().containsError("NO POPUP IN STACK TO HIDE"));
    m.HidePopup(menu<Popup>("Ask"), false, [&] { ++calls; });
    EXPECT_TRUE(h.log().containsError("POPUP NOT FOUND IN STACK Ask"));
    EXPECT_EQ(calls, 1);
}

TEST_F(MenuManagerTest, HeaderCompletesOnceAndIgnoresItselfAndHidesAtOnce) {
    MenuManager& m = pages();
    int done = 0;
    m.ShowHeader("Top", [&] { ++done; });
    stepUntil([&] { return done == 1; });
    EXPECT_FALSE(menu("Top")->isLocked());
    // Asking for the header already shown is ignored entirely, completion included, so code that
    // waits for that second completion would wait forever.
    m.ShowHeader("Top", [&] { ++done; });
    h.step(60);
    EXPECT_EQ(done, 1);
    m.HideHeader();
    // The slot is emptied in the call while the menu is still closing, so an empty CurrentHeader
    // does not mean that the header has gone from view.
    EXPECT_EQ(m.CurrentHeader.get(), nullptr);
    EXPECT_FALSE(menu("Top")->IsClosed);
    stepUntil([&] { return menu("Top")->IsClosed; });
}

TEST_F(MenuManagerTest, ANotificationStaysLockedUntilTheNextUnlock) {
    MenuManager& m = pages();
    m.ShowNotification("Toast");
    EXPECT_EQ(m.CurrentNotification.get(), menu("Toast"));
    stepUntil([&] { return menu("Toast")->isReady; });
    // Being ready does not unlock a notification; the next UnlockMenu does, and it reaches the
    // notification slot as well.
    EXPECT_TRUE(menu("Toast")->isLocked());
    m.UnlockMenu();
    EXPECT_FALSE(menu("Toast")->isLocked());
    m.HideNotification();
    EXPECT_EQ(m.CurrentNotification.get(), nullptr);
    m.ShowNotification("Nope");
    EXPECT_TRUE(h.log().containsError("Menu missing Nope"));
}

// Shop itself is loaded from the start, but the scene it depends on must follow its showing:
// loaded on entry, unloaded after leaving. menuDependencies counts the holders of a scene.
TEST_F(MenuTest, AMenuThatStaysLoadedHoldsItsDependencyOnlyWhileShown) {
    MenuManager& m =
        load(menuNode("Home") + "," +
             menuNode("Shop", "Page", R"("menuDependencies": {"nameIDs": ["DemoShopPage"]})"));
    const auto show = [&](const char* page) {
        m.ShowMenu(page);
        stepUntil([&] { return settled() && m.CurrentMenu.get() == menu(page); });
    };
    show("Home");
    h.step(3);
    EXPECT_FALSE(platform::Scenes::isLoaded("DemoShopPage")) << "not needed before it is shown";
    // The second visit shows that the count went back to 0 and rises to 1 again; a missed release
    // would make it 2 and keep the scene loaded.
    for (int visit = 1; visit <= 2; ++visit) {
        show("Shop");
        stepUntil([&] { return platform::Scenes::isLoaded("DemoShopPage"); });
        EXPECT_EQ(m.menuDependencies["DemoShopPage"], 1) << "visit " << visit;
        show("Home");
        stepUntil([&] { return !platform::Scenes::isLoaded("DemoShopPage"); });
        EXPECT_EQ(m.menuDependencies["DemoShopPage"], 0) << "visit " << visit;
    }
}

}  // namespace
}  // namespace VantorGameEngine
