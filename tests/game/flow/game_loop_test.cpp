/*
 * Plays the game through its screens, from the splash to the end-of-level menu, and checks what
 * the player sees, what is saved and whether play is frozen. The tests press controls by node
 * path, step frames until a page or popup is ready, then read texts, components and the progress
 * file. PlayTest supplies the game and the stepping helpers; the fixture here adds the way into a
 * race and a recorded touch. Order matters: a page must be ready before its controls are pressed,
 * and a race has begun only after its countdown.
 */
#include <algorithm>

#include "framework/audio/sound_manager.h"
#include "game/colours/color_symbol.h"
#include "game/colours/finish.h"
#include "game/flow/progress_file.h"
#include "game/menus/rewarded_video.h"
#include "game/menus/settings_drawer.h"
#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "platform/anim/animator.h"
#include "platform/core/find_objects.h"
#include "platform/input/touch_log.h"
#include "platform/services/ads_service.h"
#include "platform/services/atomic_file.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "play_fixture.h"

namespace VantorGame {
namespace {

class GameLoopTest : public PlayTest {
protected:
    // Play, then the countdown up to the start of the race.
    void playToTheRace() {
        // Works from the main menu, so a test that has left it must come back first. The header is
        // ready before the countdown is over, hence the two separate waits.
        tap("Game/MainMenu/Play");
        stepUntil([&] { return pageIsReady("HeaderInGame"); });
        stepUntil([&] { return game().levelStarted && game().timerStartChrono <= 0; });
    }

    // A finger held in the middle through the first level (it fires all the way), from this
    // frame on.
    void replayTheTouchLog() {
        auto entries = platform::readTouchLog("tests/game/flow/fixtures/level_001_hold_fire.jsonl");
        // A failed ASSERT in a helper leaves the helper, not the test that called it. It stands
        // before front(), which an empty log must not reach.
        ASSERT_FALSE(entries.empty());
        const std::uint64_t first = entries.front().frame;
        const std::uint64_t now = h.app().time().frameCount;
        // Shifts the recording so that its first touch falls on the current frame and the gaps
        // stay as recorded. With a first entry at frame 120 and now at 900, an entry at 150 moves
        // to 930.
        for (auto& entry : entries) entry.frame = entry.frame - first + now;
        h.app().addSystem(std::make_unique<platform::TouchReplay>(std::move(entries)));
    }

    // Decodes the file on disk, not the manager's copy in memory, so a comparison proves that the
    // progress was written. The two values of SaveDatas are the level, then the coins.
    GameManager::SaveDatas savedProgress() {
        return decodeProgress(platform::readFileBytes(h.dataPath() / "playerInfo.dat"));
    }
};

TEST_F(GameLoopTest, AFinishedLevelPaysItsCoinsAndTheMainMenuShowsTheNextLevel) {
    startGame();
    playToTheRace();
    replayTheTouchLog();
    stepUntil([&] { return pageIsReady("EndLevelMenu"); }, 2400);
    // Both figures are read before Collect is pressed, since the totals expected further down are
    // worked out from them.
    const int coins = game().nbGolds;
    const int multiplier = game().GetScore();
    EXPECT_GT(coins, 0);
    EXPECT_EQ(textOf("Game/EndLevelMenu/Panel/Collected/Amount"), std::to_string(coins));
    EXPECT_EQ(textOf("Game/EndLevelMenu/Panel/Multiplier"), "x" + std::to_string(multiplier));
    // Finishing shows the level's coins but does not add them to the total, which waits for
    // Collect.
    EXPECT_EQ(textOf("Game/EndLevelMenu/Coins/Amount"), "0");
    EXPECT_EQ(savedProgress(),
              (GameManager::SaveDatas{2, 0}));  // the level counts as soon as it ends
    EXPECT_FALSE(screenNode("Game/EndLevelMenu/Next")->activeSelf());

    tap("Game/EndLevelMenu/Collect");
    tap("Game/EndLevelMenu/Collect");  // a second press pays nothing more
    // With 10 coins and a multiplier of 3 the file must hold 30 after both presses; paying twice
    // would make it 60.
    EXPECT_EQ(savedProgress(), (GameManager::SaveDatas{2, coins * multiplier}));
    // Next takes the place of Collect some time after the press, so it gets up to 180 frames to
    // appear.
    stepUntil([&] { return screenNode("Game/EndLevelMenu/Next")->activeSelf(); }, 60 * 3);
    EXPECT_FALSE(screenNode("Game/EndLevelMenu/Collect")->activeSelf());
    EXPECT_EQ(textOf("Game/EndLevelMenu/Coins/Amount"), std::to_string(coins * multiplier));

    // The video for the level's coins once more: greyed while none is ready, and the total
    // shown grows as soon as the reward lands.
    auto& ads = platform::AdsService::of(h.app());
    ads.setPlacementReady(Menus::kRewardedVideoPlacement, false);
    h.step(2);
    EXPECT_FALSE(screenNode("Game/EndLevelMenu/MoreCoins")
                     ->getComponent<platform::Button>()
                     ->isInteractable());
    // The greyed button is pressed all the same, to prove that it starts no video.
    tap("Game/EndLevelMenu/MoreCoins");
    EXPECT_FALSE(ads.isShowing());
    ads.setPlacementReady(Menus::kRewardedVideoPlacement, true);
    h.step(2);
    tap("Game/EndLevelMenu/MoreCoins");
    stepUntil([&] { return h.log().containsInfo("Ads shown"); }, 60 * 30);
    // The video pays the coins without the multiplier: 10 coins at x3 gave 30, and the reward
    // brings the total to 40.
    const int total = coins * multiplier + coins;
    EXPECT_EQ(savedProgress(), (GameManager::SaveDatas{2, total}));
    EXPECT_EQ(textOf("Game/EndLevelMenu/Coins/Amount"), std::to_string(total));
    h.step(2);

    tap("Game/EndLevelMenu/Next");
    stepUntil([&] { return pageIsReady("MainMenu"); });
    // Leaving the end menu must not try to hide a popup when none is open.
    EXPECT_FALSE(h.log().containsError("NO POPUP IN STACK TO HIDE"));
    EXPECT_EQ(textOf("Game/MainMenu/Level"), "LEVEL 2");
    EXPECT_EQ(textOf("Game/MainMenu/Coins/Amount"), std::to_string(total));
    EXPECT_TRUE(platform::Scenes::isLoaded("Level_002"));  // level 2 has a scene of its own
    EXPECT_FALSE(platform::Scenes::isLoaded("Loading"));
}

// Loads the entry scene itself, so that the splash can be watched until the main menu replaces it.
TEST_F(GameLoopTest, StartUpShowsTheSplashThenLevelOneOnTheMainMenu) {
    platform::Scenes::load("entryScene");
    h.step(2);
    platform::Node* splash = screenNode("Game/Splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->activeSelf());
    const auto* bar = screenNode("Game/Splash/ProgressBar/Fill")->getComponent<platform::Image>();
    float shown = 0;  // the bar's fill while the splash is up
    // The condition doubles as a probe: it keeps the last fill seen while the splash was active,
    // which must be 1, so the bar is full before the splash goes. It reads splash and bar during
    // the wait, so both nodes have to outlive it.
    stepUntil([&] {
        if (splash->activeSelf()) shown = bar->fillAmount;
        return pageIsReady("MainMenu");
    });
    EXPECT_FLOAT_EQ(shown, 1);
    EXPECT_GE(h.app().time().realtimeSinceStartup, game().splashDuration);
    EXPECT_FALSE(screenNode("Game/Splash")->activeSelf());
    EXPECT_FALSE(platform::Scenes::isLoaded("entryScene"));
    EXPECT_TRUE(platform::Scenes::isLoaded("Level_001"));
    EXPECT_EQ(textOf("Game/MainMenu/Level"), "LEVEL 1");
    EXPECT_EQ(textOf("Game/MainMenu/Coins/Amount"), "0");
    EXPECT_FALSE(std::filesystem::exists(h.dataPath() / "playerInfo.dat"));  // nothing to save yet
}

TEST_F(GameLoopTest, PlayCountsDownReadyThenGoThenStartsTheRace) {
    startGame();
    tap("Game/MainMenu/Play");
    EXPECT_TRUE(frozen());  // while the header opens
    stepUntil([&] { return pageIsReady("HeaderInGame"); });
    // A ready header does not mean that play has resumed, so the freeze gets a wait of its own.
    // The frame counts below start where it ends.
    stepUntil([&] { return !frozen(); });
    EXPECT_EQ(textOf("Game/HeaderInGame/Countdown"), "READY!");
    EXPECT_EQ(textOf("Game/HeaderInGame/Progress/Current/Number"), "1");
    EXPECT_EQ(textOf("Game/HeaderInGame/Progress/Next/Number"), "2");
    EXPECT_EQ(textOf("Game/HeaderInGame/Coins/Amount"), "x0");
    // The two steps bracket the change of text: READY! still stands 50 frames after play resumes
    // and GOOO! is up by frame 70. The wait after them allows 70 more for the countdown to end.
    h.step(50);
    EXPECT_EQ(textOf("Game/HeaderInGame/Countdown"), "READY!");
    h.step(20);
    EXPECT_EQ(textOf("Game/HeaderInGame/Countdown"), "GOOO!");
    stepUntil([&] { return game().timerStartChrono <= 0; }, 70);
    EXPECT_FALSE(
        screenNode("Game/HeaderInGame/Countdown")->getComponent<platform::Text>()->enabled());
}

TEST_F(GameLoopTest, TheSteeringHintSweepsItsHandFromTheCountdownUntilTheFirstSlide) {
    startGame();
    tap("Game/MainMenu/Play");
    stepUntil([&] { return pageIsReady("HeaderInGame") && !frozen(); });
    platform::Node* hand = screenNode("Game/HeaderInGame/Move/Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->activeInHierarchy());
    // Both extremes start at 0 and can only move outwards, so each ends up as the farthest point
    // reached on its side.
    float least = 0;
    float most = 0;
    // Returns false throughout, so stepUntil uses up its whole budget of 180 frames and samples
    // the hand as it goes. Its result is dropped because running out of frames is intended.
    auto sweep = [&] {
        least = std::min(least, hand->localPosition().x);
        most = std::max(most, hand->localPosition().x);
        return false;
    };
    (void)h.stepUntil(sweep, 60 * 3);  // the countdown, then the race
    ASSERT_TRUE(game().timerStartChrono <= 0);
    EXPECT_TRUE(hand->activeInHierarchy());
    EXPECT_LT(least, -300);
    EXPECT_GT(most, 300);
    // Ends beyond 300 on both sides already span more than 600, which leaves less than 40 for the
    // two overshoots together. Ends of -310 and 315 span 625 and pass; -325 and 320 span 645 and
    // fail.
    EXPECT_LT(most - least, 640);  // it turns within a frame of either end

    // A slide of 300 pixels to the right, with a frame after each phase so that the game meets the
    // press, the move and the release separately.
    const platform::Vec2 from{540, 1500};
    platform::Input::simulateTouch(kFinger, from, platform::TouchPhase::Began);
    h.step();
    platform::Input::simulateTouch(kFinger, {from.x + 300, from.y}, platform::TouchPhase::Moved);
    h.step();
    platform::Input::simulateTouch(kFinger, {from.x + 300, from.y}, platform::TouchPhase::Ended);
    h.step();
    EXPECT_FALSE(screenNode("Game/HeaderInGame/Move")->activeSelf());
    EXPECT_FALSE(hand->activeInHierarchy());
}

TEST_F(GameLoopTest, ThePauseButtonThePKeyAndLosingFocusFreezePlayUntilResume) {
    startGame();
    playToTheRace();
    // Each way has to start from a running race, which the resume at the end of the loop body
    // restores for the next one.
    const std::vector<std::function<void()>> ways{
        [&] { tap("Game/HeaderInGame/Pause"); },
        [&] { pressKey(platform::KeyCode::P); },
        [&] {
            // Focus is back before the popup is waited for, so regaining it must not resume play
            // by itself.
            h.app().dispatchFocus(false);
            h.step();
            h.app().dispatchFocus(true);
        },
    };
    for (std::size_t way = 0; way < ways.size(); ++way) {
        ways[way]();
        stepUntil([&] { return popupIsReady("PausePopup"); });
        EXPECT_TRUE(frozen()) << way;
        pressKey(platform::KeyCode::Escape);  // the back key does not resume
        EXPECT_TRUE(frozen()) << way;
        pressKey(platform::KeyCode::P);  // nor does P while frozen open a second one
        EXPECT_EQ(menus().StackPopup.size(), 1u) << way;
        tap("Game/PausePopup/Panel/Resume");
        stepUntil([&] { return popup().empty() && !frozen(); });
    }
    // Quitting leaves the level unfinished, so the menu must still offer level 1, with its scene
    // loaded and play no longer frozen.
    tap("Game/HeaderInGame/Pause");
    stepUntil([&] { return popupIsReady("PausePopup"); });
    tap("Game/PausePopup/Panel/Quit");
    stepUntil([&] { return pageIsReady("MainMenu"); });
    EXPECT_FALSE(frozen());
    EXPECT_EQ(textOf("Game/MainMenu/Level"), "LEVEL 1");
    EXPECT_TRUE(platform::Scenes::isLoaded("Level_001"));
    EXPECT_FALSE(platform::Scenes::isLoaded("Loading"));
}

// Each pass dies, damages the track by hand, continues by video and checks that the race restarts
// on an intact track with the score cleared. The second pass also scores 4 on the board
// beforehand.
TEST_F(GameLoopTest, ADeathOffersAVideoThatContinuesTheRace) {
    // The board may have been hit before the death (a bullet reaches it from afar) or not.
    for (const int boardHit : {0, 4}) {
        SCOPED_TRACE(boardHit);
        startGame();
        playToTheRace();
        // Running straight on without firing ends at the first row of targets.
        stepUntil([&] { return popupIsReady("LooseMenu"); }, 3600);
        auto* board = platform::findFirstObjectOfType<Finish>();
        ASSERT_NE(board, nullptr);
        // The farthest target, broken as a good hit leaves it.
        const Point* farthest = nullptr;
        // The search serves as a walk over the components: the callback returns false so that it
        // does not stop at a match, and farthest keeps the target with the largest x, the
        // direction of the run. A target that is also a Finish is passed over, since the board is
        // handled by itself.
        platform::findFirstComponent([&](const platform::Component& c) {
            const auto* target = dynamic_cast<const Point*>(&c);
            if (target != nullptr && dynamic_cast<const Finish*>(target) == nullptr &&
                (farthest == nullptr ||
                 target->node()->position().x > farthest->node()->position().x))
                farthest = target;
            return false;
        });
        // The walk hands out const references, so a second search by address fetches the same
        // component in a form that can be changed.
        auto* broken = dynamic_cast<Point*>(platform::findFirstComponent(
            [&](const platform::Component& c) { return &c == farthest; }));
        ASSERT_NE(broken, nullptr);
        broken->boxCollider->setEnabled(false);
        broken->setEnabled(false);
        if (boardHit != 0) {
            // Imitates a hit on the board: the score goes up and the collider goes off. Continuing
            // has to undo both, so the score expected below is 0 and not 4.
            game().IncreaseScore(boardHit);
            board->boxCollider->setEnabled(false);
        }
        EXPECT_TRUE(frozen());
        EXPECT_FALSE(game().canPauseGame);
        EXPECT_EQ(textOf("Game/LooseMenu/Panel/Title"), "<b>OOPS!</b>");
        EXPECT_EQ(textOf("Game/LooseMenu/Panel/Cause"), "Shoot the yellow block!");
        // Pausing is barred while the lose popup is open, so P must leave that popup on top.
        pressKey(platform::KeyCode::P);
        EXPECT_EQ(popup(), "LooseMenu");
        // No video ready: CONTINUE is greyed and does nothing.
        auto& ads = platform::AdsService::of(h.app());
        ads.setPlacementReady(Menus::kRewardedVideoPlacement, false);
        h.step(2);
        auto* continueButton =
            screenNode("Game/LooseMenu/Panel/Continue")->getComponent<platform::Button>();
        EXPECT_FALSE(continueButton->isInteractable());
        tap("Game/LooseMenu/Panel/Continue");
        EXPECT_FALSE(ads.isShowing());
        ads.setPlacementReady(Menus::kRewardedVideoPlacement, true);
        h.step(2);
        EXPECT_TRUE(continueButton->isInteractable());
        tap("Game/LooseMenu/Panel/Continue");
        // The simulated video runs to its end by itself, in real time.
        stepUntil([&] { return popup().empty(); }, 60 * 30);
        EXPECT_TRUE(h.log().containsInfo("Ads shown"));
        stepUntil([&] { return !frozen(); });
        EXPECT_EQ(textOf("Game/HeaderInGame/Countdown"), "READY!");
        // A continued race gets a countdown of its own, as a new one does, and it must end within
        // 200 frames.
        stepUntil([&] { return game().timerStartChrono <= 0; }, 200);
        EXPECT_EQ(page(), "HeaderInGame");
        // The racer runs again on a whole track, and the race may be paused.
        h.step();
        const ControlPlayer& racer = *SceneManager::Instance->player;
        EXPECT_TRUE(racer.IsRunning());
        EXPECT_TRUE(board->boxCollider->enabled());
        EXPECT_TRUE(broken->boxCollider->enabled());
        EXPECT_TRUE(broken->enabled());
        EXPECT_EQ(game().score, 0);
        // The running flag alone would not prove movement, so the racer must also gain more than
        // 10 units of x in 30 frames.
        const float x = racer.node()->position().x;
        h.step(30);
        EXPECT_GT(racer.node()->position().x, x + 10);
        pressKey(platform::KeyCode::P);
        stepUntil([&] { return popupIsReady("PausePopup"); });
        tap("Game/PausePopup/Panel/Quit");
        stepUntil([&] { return pageIsReady("MainMenu"); });
        // The loop body opens with startGame, so a pass ends by restarting the game for the next
        // one.
        restart();
    }
}

// A failed run changes nothing that lasts: the level and the coins stay as they were, and a second
// race can be started from the menu.
TEST_F(GameLoopTest, ADeathThenRetryReturnsToTheMainMenuOnTheSameLevel) {
    startGame();
    playToTheRace();
    stepUntil([&] { return popupIsReady("LooseMenu"); }, 3600);
    tap("Game/LooseMenu/Panel/Retry");
    stepUntil([&] { return pageIsReady("MainMenu"); });
    EXPECT_FALSE(frozen());
    EXPECT_EQ(textOf("Game/MainMenu/Level"), "LEVEL 1");
    EXPECT_EQ(textOf("Game/MainMenu/Coins/Amount"), "0");
    // The next race starts as the first did.
    playToTheRace();
    EXPECT_EQ(page(), "HeaderInGame");
}

// Skips the entry scene and the main menu, so the level has to begin its countdown without a press
// on Play, and the ads have to be set up without those screens.
TEST_F(GameLoopTest, AGameOpenedOnALevelSceneHasItsVideosReady) {
    platform::Scenes::load("Level_001");
    stepUntil([&] { return game().levelStarted && game().timerStartChrono <= 0; });
    const platform::AdsService& ads = platform::AdsService::of(h.app());
    EXPECT_TRUE(ads.isInitialized());
    EXPECT_TRUE(ads.isReady(Menus::kRewardedVideoPlacement));
}

TEST_F(GameLoopTest, PIsIgnoredOnTheMainMenu) {
    startGame();
    pressKey(platform::KeyCode::P);
    // Gives a popup opened by mistake time to appear before the test checks that there is none.
    h.step(30);
    EXPECT_TRUE(popup().empty());
    EXPECT_FALSE(frozen());
}

TEST_F(GameLoopTest, TheBackKeyClosesAnOpenSettingsDrawer) {
    startGame();
    tap("Game/MainMenu/Cog");
    h.step(30);
    auto* drawer = screenNode("Game/MainMenu/Settings")->getComponent<platform::Animator>();
    ASSERT_TRUE(drawer->getBool("OPEN"));
    pressKey(platform::KeyCode::Escape);
    // Checked straight after the key, without waiting for the drawer to fold. Escape must act on
    // the drawer and leave the page where it is.
    EXPECT_FALSE(drawer->getBool("OPEN"));
    EXPECT_EQ(page(), "MainMenu");
}

TEST_F(GameLoopTest, TheCharacterChoiceIsKeptAcrossARestart) {
    startGame();
    tap("Game/MainMenu/Next");
    ASSERT_NE(SceneManager::Instance, nullptr);
    EXPECT_EQ(SceneManager::Instance->indexPlayerSelected, 1);
    restart();
    startGame();
    h.step(5);
    EXPECT_EQ(SceneManager::Instance->indexPlayerSelected, 1);
    // The index alone would not show that the menu displays the choice, so the animator's flag is
    // checked as well.
    EXPECT_TRUE(SceneManager::Instance->movePlayersLeftRight->getBool("Girl"));
    tap("Game/MainMenu/Previous");
    EXPECT_EQ(SceneManager::Instance->indexPlayerSelected, 0);
}

TEST_F(GameLoopTest, TheSettingsAreKeptAcrossARestart) {
    startGame();
    tap("Game/MainMenu/Cog");
    h.step(30);
    // Three toggles are switched and Effects is left alone, so the restart has to bring back
    // changed and untouched settings alike.
    tap("Game/MainMenu/Settings/Music/Toggle");
    tap("Game/MainMenu/Settings/Symbols/Toggle");
    tap("Game/MainMenu/Settings/Quality/Toggle");
    EXPECT_FALSE(VantorGameEngine::SoundManager::Instance()->canPlayMusic);
    EXPECT_FALSE(Menus::SettingsDrawer::SymbolsShown());

    restart();
    startGame();
    auto toggle = [&](const char* path) {
        return screenNode(path)->getComponent<platform::Toggle>()->isOn();
    };
    EXPECT_FALSE(toggle("Game/MainMenu/Settings/Music/Toggle"));
    EXPECT_TRUE(toggle("Game/MainMenu/Settings/Effects/Toggle"));
    EXPECT_FALSE(toggle("Game/MainMenu/Settings/Symbols/Toggle"));
    EXPECT_FALSE(toggle("Game/MainMenu/Settings/Quality/Toggle"));
    EXPECT_FALSE(VantorGameEngine::SoundManager::Instance()->canPlayMusic);
    EXPECT_TRUE(VantorGameEngine::SoundManager::Instance()->canPlaySFX);
    // The characters standing in the menu carry no symbol now.
    h.step(2);
    const auto* symbol = platform::findFirstObjectOfType<ColorSymbol>();
    ASSERT_NE(symbol, nullptr);
    // An empty list would let the loop below pass without checking a single renderer.
    ASSERT_FALSE(symbol->renderers.empty());
    for (const auto& renderer : symbol->renderers) {
        ASSERT_TRUE(renderer);
        EXPECT_FALSE(renderer->enabled());
    }
}

}  // namespace
}  // namespace VantorGame
