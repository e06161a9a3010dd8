// The screens worked by the keys and by a game pad, as a player without a mouse plays: the
// focus they move and press, and a pad that SDL itself simulates playing a level through the
// window's event loop.

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/flow/progress_file.h"
#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "platform/render/screenshot.h"
#include "platform/render/texture.h"
#include "platform/render/window_system.h"
#include "platform/services/preferences.h"
#include "platform/testing/virtual_pad.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_render_system.h"
#include "play_fixture.h"

namespace VantorGame {
namespace {

using platform::KeyCode;
using platform::PadButton;

// Adds to PlayTest what a player without a mouse goes by: where the focus is and whether its frame
// is drawn. The options pass through so that a derived fixture can choose another screen size.
class KeysAndPadMenusTest : public PlayTest {
protected:
    explicit KeysAndPadMenusTest(platform::HarnessOptions options = {})
        : PlayTest(std::move(options)) {}

    // The screen control with the visible focus, as "Game/MainMenu/Play"; "" for none.
    static std::string focused() {
        platform::EventSystem* events = platform::EventSystem::current();
        const platform::Selectable* control = events != nullptr ? events->focused() : nullptr;
        if (control == nullptr) return "";
        std::string path = control->node()->name();
        // Climbs to the root and puts each parent's name in front: Play, then MainMenu/Play, then
        // Game/MainMenu/Play.
        for (const platform::Node* n = control->node()->parent(); n != nullptr; n = n->parent())
            path = n->name() + "/" + path;
        return path;
    }
    static bool framed(const std::string& path) {
        const auto* control = screenNode(path)->getComponent<platform::Selectable>();
        // A control without a target graphic counts as not framed.
        return control->targetGraphic && control->targetGraphic->focusFrame();
    }
    // Presses nothing itself, so the test decides whether a key or the pad starts the level.
    void waitForTheRace() {
        stepUntil([&] { return pageIsReady("HeaderInGame"); });
        stepUntil([&] { return game().levelStarted && game().timerStartChrono <= 0; });
    }
    // Z grows to the left of the picture and falls to the right, so its sign tells which way the
    // racer was steered.
    static float racerZ() { return SceneManager::Instance->player->node()->position().z; }
};

TEST_F(KeysAndPadMenusTest, EnterOnTheMainMenuStartsTheLevel) {
    startGame();
    EXPECT_EQ(focused(), "") << "no focus shows before the keys are used";
    pressKey(KeyCode::Return);
    waitForTheRace();
    EXPECT_EQ(focused(), "") << "the race keeps no focus, so touches steer";
    // The selection is checked apart from the visible focus, so that no control stays selected
    // unseen.
    EXPECT_EQ(platform::EventSystem::current()->currentSelectedGameObject(), nullptr);
}

TEST_F(KeysAndPadMenusTest, ArrowsAndTabMoveAVisibleFocusOverTheMainMenuAndEnterPressesIt) {
    startGame();
    pressKey(KeyCode::UpArrow);
    EXPECT_EQ(focused(), "Game/MainMenu/Play") << "the first press shows where the focus is";
    EXPECT_TRUE(framed("Game/MainMenu/Play"));
    pressKey(KeyCode::UpArrow);
    EXPECT_EQ(focused(), "Game/MainMenu/Previous");
    EXPECT_FALSE(framed("Game/MainMenu/Play"));
    pressKey(KeyCode::RightArrow);
    EXPECT_EQ(focused(), "Game/MainMenu/Next");
    // Read before the press and compared only for a difference, so the test does not depend on
    // which character is chosen at first.
    const int before = platform::Preferences::current().getInt(SceneManager::kPlayerSelectedKey, 0);
    pressKey(KeyCode::Return);
    EXPECT_NE(platform::Preferences::current().getInt(SceneManager::kPlayerSelectedKey, 0), before)
        << "Next chose the other character";

    pressKey(KeyCode::UpArrow);
    EXPECT_EQ(focused(), "Game/MainMenu/Shop");
    pressKey(KeyCode::LeftArrow);
    EXPECT_EQ(focused(), "Game/MainMenu/Cog");
    pressKey(KeyCode::Space);  // opens the settings drawer
    h.step(30);
    pressKey(KeyCode::DownArrow);
    EXPECT_EQ(focused(), "Game/MainMenu/Settings/Music/Toggle");
    pressKey(KeyCode::Return);
    // The default is 1, so reading 0 proves that the press wrote the setting.
    EXPECT_EQ(platform::Preferences::current().getInt("BGM", 1), 0) << "the music was switched off";
    pressKey(KeyCode::Tab);
    EXPECT_EQ(focused(), "Game/MainMenu/Settings/Effects/Toggle");

    pressKey(KeyCode::UpArrow);
    pressKey(KeyCode::UpArrow);
    EXPECT_EQ(focused(), "Game/MainMenu/Shop") << "above the drawer's toggles";
    pressKey(KeyCode::LeftArrow);
    EXPECT_EQ(focused(), "Game/MainMenu/Cog");
    pressKey(KeyCode::Return);  // folds the drawer away: its toggles cannot take the focus
    h.step(30);
    // The same key pressed on the cog led to the Music toggle while the drawer was open.
    pressKey(KeyCode::DownArrow);
    EXPECT_EQ(focused(), "Game/MainMenu/Previous");
    tap("Game/MainMenu/Level");  // a press on the screen hides the focus
    EXPECT_EQ(focused(), "");
}

TEST_F(KeysAndPadMenusTest, TheGiftAndTheShopAnswerTheKeys) {
    // Written before startGame so that the game loads it. The 450 coins and a gift of 50 make 500,
    // which the runner bought below uses up exactly, leaving 0.
    saveProgress(h.dataPath() / GameManager::kProgressFileName, {.level = 1, .coins = 450});
    startGame(true);
    stepUntil([&] { return popupIsReady("DailyGiftPopup"); });
    pressKey(KeyCode::Return);
    EXPECT_EQ(game().saveDatas().coins, 500) << "Enter claimed the gift";
    stepUntil([&] { return popup().empty(); });

    pressKey(KeyCode::UpArrow);
    pressKey(KeyCode::UpArrow);
    pressKey(KeyCode::UpArrow);
    pressKey(KeyCode::RightArrow);
    // An ASSERT, because Return on another control would send the rest of the test astray.
    ASSERT_EQ(focused(), "Game/MainMenu/Shop");
    pressKey(KeyCode::Return);
    stepUntil([&] { return pageIsReady("ShopMenu"); });
    pressKey(KeyCode::DownArrow);  // from the tabs to the cards
    EXPECT_EQ(focused(), "Game/ShopMenu/Grid/Runners/boy/Info/Button");
    pressKey(KeyCode::RightArrow);
    pressKey(KeyCode::RightArrow);
    EXPECT_EQ(focused(), "Game/ShopMenu/Grid/Runners/leo/Info/Button");
    pressKey(KeyCode::Return);
    EXPECT_EQ(game().saveDatas().coins, 0) << "Enter bought Leo";
    pressKey(KeyCode::Escape);
    stepUntil([&] { return pageIsReady("MainMenu"); });
    // Buying also selects the runner: the main menu names him although nothing but Escape was
    // pressed since.
    EXPECT_EQ(textOf("Game/MainMenu/Runner/Name"), "LEO");
}

TEST_F(KeysAndPadMenusTest, InTheRaceTheArrowsSteerAndThePausePopupTakesThemWhilePlayIsFrozen) {
    startGame();
    pressKey(KeyCode::Return);
    waitForTheRace();
    platform::Input::simulateKeyDown(KeyCode::LeftArrow);
    h.step(10);
    platform::Input::simulateKeyUp(KeyCode::LeftArrow);
    // Tab moves the focus in a menu; during the race it must not bring one up.
    pressKey(KeyCode::Tab);
    EXPECT_GT(racerZ(), 0) << "left of the picture is +Z";
    EXPECT_EQ(focused(), "") << "the in-game header takes no focus";

    pressKey(KeyCode::P);
    stepUntil([&] { return popupIsReady("PausePopup"); });
    // Leaves a frame for the focus to move to the popup.
    h.step();
    EXPECT_EQ(focused(), "Game/PausePopup/Panel/Resume") << "the keys worked the menus last";
    // Taken once play is frozen, so that a change would show the arrows still reaching the racer.
    const float z = racerZ();
    pressKey(KeyCode::DownArrow);
    EXPECT_EQ(focused(), "Game/PausePopup/Panel/Quit");
    // Also brings the focus back to Resume, which the Return below relies on.
    pressKey(KeyCode::UpArrow);
    EXPECT_FLOAT_EQ(racerZ(), z) << "the arrows moved the focus, not the racer";
    pressKey(KeyCode::Return);
    stepUntil([&] { return popup().empty() && !frozen(); });
    EXPECT_EQ(focused(), "");
}

TEST_F(KeysAndPadMenusTest, TheLosePopupAndTheEndOfLevelTakeTheKeys) {
    startGame();
    pressKey(KeyCode::Return);
    waitForTheRace();
    // Running straight on without firing ends at the first row of targets.
    stepUntil([&] { return popupIsReady("LooseMenu"); }, 3600);
    h.step();
    EXPECT_EQ(focused(), "Game/LooseMenu/Panel/Continue");
    // Down moves from Continue to Retry, so the Return after it asks for no video.
    pressKey(KeyCode::DownArrow);
    pressKey(KeyCode::Return);  // Retry
    stepUntil([&] { return pageIsReady("MainMenu"); });
    h.step();
    // The focus is on Play without an arrow press, so the next Return starts the level again.
    EXPECT_EQ(focused(), "Game/MainMenu/Play");

    pressKey(KeyCode::Return);
    waitForTheRace();
    // Stays down until the end menu is ready and is let go before the menu's focus is checked.
    platform::Input::simulateKeyDown(KeyCode::Space);  // fires all the way, as the finger log does
    stepUntil([&] { return pageIsReady("EndLevelMenu"); }, 3600);
    platform::Input::simulateKeyUp(KeyCode::Space);
    h.step();
    EXPECT_EQ(focused(), "Game/EndLevelMenu/Collect");
    pressKey(KeyCode::Return);
    EXPECT_GT(GameManager::Instance()->saveDatas().coins, 0) << "collected";
    // Collect gives way to Next after a while, and the focus has to follow without a key press.
    stepUntil([&] { return focused() == "Game/EndLevelMenu/Next"; }, 60 * 3);
    pressKey(KeyCode::Return);
    stepUntil([&] { return pageIsReady("MainMenu"); });
    EXPECT_EQ(textOf("Game/MainMenu/Level"), "LEVEL 2");
}

// The window's event loop (offscreen), where SDL's game controller layer delivers a pad that
// SDL itself simulates: the same path a pad plugged into the desktop takes.
class PadPlayTest : public KeysAndPadMenusTest {
protected:
    // The window system joins the app before a test starts the game, since the pad's events arrive
    // through its event loop.
    PadPlayTest() {
        platform::WindowConfig config;
        config.headless = true;
        config.width = 1080;
        config.height = 1920;
        h.app().addSystem(std::make_unique<platform::WindowSystem>(config));
    }
    // One frame with the button down and one with it up, so that the game sees the press and the
    // release apart.
    void press(PadButton button) {
        pad->setButton(button, true);
        h.step();
        pad->setButton(button, false);
        h.step();
    }
    // Null until the test creates it, so press() must not be called before that. As a member of
    // the derived class it is destroyed before the members of the base fixtures.
    std::unique_ptr<platform::VirtualPad> pad;
};

TEST_F(PadPlayTest, APadStartsSteersFiresPausesAndGoesBackAndShakesOnADeath) {
    startGame();
    // Connected with the game already running, so the pad has to be picked up at the menu.
    pad = std::make_unique<platform::VirtualPad>("Test Pad");
    press(PadButton::A);
    waitForTheRace();

    // Full right for 10 frames; the stick is then centred and given a frame so that the steering
    // ends before the pause.
    pad->setAxis(platform::PadAxis::LeftX, 1);
    h.step(10);
    pad->setAxis(platform::PadAxis::LeftX, 0);
    h.step();
    EXPECT_LT(racerZ(), 0) << "the stick steered right";

    press(PadButton::Start);
    stepUntil([&] { return popupIsReady("PausePopup"); });
    EXPECT_TRUE(frozen());
    press(PadButton::A);  // Resume, where the focus is
    stepUntil([&] { return popup().empty() && !frozen(); });

    // Still empty here, so a shake found once the lose popup is up belongs to the death.
    EXPECT_TRUE(pad->rumbles().empty());
    // Straight on without firing, into the first row of targets.
    stepUntil([&] { return popupIsReady("LooseMenu"); }, 3600);
    ASSERT_FALSE(pad->rumbles().empty()) << "the death shook the pad";
    // 65535 is the top of SDL's 16-bit rumble range.
    EXPECT_EQ(pad->rumbles().front().low, 65535);
    press(PadButton::B);  // back: Retry
    stepUntil([&] { return pageIsReady("MainMenu"); });
}

// The screens drawn offscreen at half the reference size, as the desktop window opens.
class DrawnMenusTest : public KeysAndPadMenusTest {
protected:
    // Static because its result goes to the base constructor, which runs before this class's own
    // part of the object exists.
    static platform::HarnessOptions halfSize() {
        platform::HarnessOptions options;
        options.screenWidth = 540;
        options.screenHeight = 960;
        return options;
    }
    DrawnMenusTest() : KeysAndPadMenusTest(halfSize()) {
        platform::WindowConfig config;
        config.headless = true;
        // The graphics come first because the UI renderer is built on the window they return.
        const platform::GraphicsSystems graphics = platform::installGraphics(h.app(), config);
        h.app().addSystem(std::make_unique<platform::UiRenderSystem>(*graphics.window));
    }

    // The frame drawn now, read back (the bottom row first); VANTOR_KEEP_SCREENSHOTS=DIR keeps
    // it there as NAME.png.
    std::shared_ptr<platform::Texture> draw(const std::string& name) {
        // Switched on here because a test may have turned rendering off to reach its menu.
        h.app().setRendering(true);
        h.step(2);
        const std::filesystem::path path = h.dataPath() / "menu.png";
        // Each call writes over the same file, so the picture to compare is the one returned, not
        // the one on disk.
        EXPECT_TRUE(platform::saveScreenshot(path.string()));
        // The folder named by the variable must already exist; copy_file throws if it cannot write
        // there, and the test fails.
        if (const char* keep = std::getenv("VANTOR_KEEP_SCREENSHOTS")) {
            std::filesystem::copy_file(path, std::filesystem::path(keep) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return platform::Texture::load(path.string());
    }
    // Red, green and blue, 0 to 255, of the pixel (x, y) from the bottom-left.
    static std::array<int, 3> at(const platform::Texture& picture, int x, int y) {
        // Rows follow one another with 4 bytes to a pixel. In a picture 540 wide, pixel (10, 2)
        // starts at (2 * 540 + 10) * 4 = 4360. The fourth byte is left out, and x and y must lie
        // inside the picture.
        const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                        static_cast<std::size_t>(x)) *
                       4;
        return {picture.pixels[i], picture.pixels[i + 1], picture.pixels[i + 2]};
    }
};

TEST_F(DrawnMenusTest, TheFocusShowsAsAWhiteFrameWithADarkEdgeAroundTheButton) {
    h.app().setRendering(false);  // nobody looks until the menu is up
    startGame();
    // Corners 0 and 2 are diagonal opposites, so the mean of their x is the button's middle;
    // corner 1 gives its top edge.
    const std::array<platform::Vec3, 4> play =
        screenNode("Game/MainMenu/Play")->getComponent<platform::RectTransform>()->worldCorners();
    const int x = static_cast<int>((play[0].x + play[2].x) / 2);
    const int top = static_cast<int>(play[1].y);
    // The canvas is at half scale here: a band of 6 pixels, an edge of 3 beyond it.
    const auto before = draw("main-menu");
    // The first key press shows the focus on Play without moving it, so the two pictures show the
    // same menu without and with the frame.
    pressKey(KeyCode::UpArrow);
    const auto focused = draw("main-menu-focus");
    // The band covers the first 6 pixels above the button and the edge the next 3, so an offset of
    // 3 falls within the white and 7 within the dark.
    EXPECT_EQ(at(*focused, x, top + 3), (std::array<int, 3>{255, 255, 255})) << "white band";
    EXPECT_LT(at(*focused, x, top + 7)[0], 50) << "dark edge";
    // The same pixel must be bright without the focus, or a dark background could pass for the
    // edge.
    EXPECT_GT(at(*before, x, top + 7)[0], 150) << "the road shows there without the focus";
}

}  // namespace
}  // namespace VantorGame
