// What the campaign adds to the screens: hints that go once their move is learned, and the
// set pieces' names and looks.

#include "framework/core/pool_object_manager.h"
#include "game/flow/progress_file.h"
#include "game/race/learned_moves.h"
#include "platform/core/asset_cache.h"
#include "platform/render/material.h"
#include "platform/services/preferences.h"
#include "platform/ui/text.h"
#include "play_fixture.h"

namespace VantorGame {
namespace {

class CampaignScreensTest : public PlayTest {
protected:
    // Returns with the start countdown still running, so a test can look at what shows before the
    // race; playToTheRace goes on until it has run out.
    void playToTheCountdown() {
        tap("Game/MainMenu/Play");
        stepUntil([&] { return pageIsReady("HeaderInGame") && !frozen(); });
        h.step();
    }
    void playToTheRace() {
        playToTheCountdown();
        stepUntil([&] { return game().timerStartChrono <= 0; });
    }
    static bool shown(const char* hint) {
        return screenNode(std::string("Game/HeaderInGame/") + hint)->activeSelf();
    }
    // Each phase gets a frame of its own, so the game sees the finger land, move 300 pixels
    // sideways and lift as separate events.
    void slide() {
        platform::Input::simulateTouch(kFinger, {540, 1500}, platform::TouchPhase::Began);
        h.step();
        platform::Input::simulateTouch(kFinger, {840, 1500}, platform::TouchPhase::Moved);
        h.step();
        platform::Input::simulateTouch(kFinger, {840, 1500}, platform::TouchPhase::Ended);
        h.step();
    }
    // The finger stays in place, so this cannot count as a slide; 12 frames are 0.2 seconds, time
    // enough for a shot.
    void holdFire() {
        platform::Input::simulateTouch(kFinger, {540, 1500}, platform::TouchPhase::Began);
        h.step();
        platform::Input::simulateTouch(kFinger, {540, 1500}, platform::TouchPhase::Stationary);
        h.step(12);  // a shot goes every tenth of a second
        platform::Input::simulateTouch(kFinger, {540, 1500}, platform::TouchPhase::Ended);
        h.step();
    }
    // A hidden label reads as empty, whatever text it still holds.
    static std::string titleShown() {
        const auto* label =
            screenNode("Game/HeaderInGame/Level Title")->getComponent<platform::Text>();
        return label->enabled() ? label->text : "";
    }
    // Returns a copy, so a colour read earlier can be compared after a level has changed the
    // material.
    static platform::Color road() {
        return platform::AssetCache::instance()
            .load<platform::Material>("materials/road.json")
            ->color;
    }
};

// Three runs share one data folder, so what was learned has to survive a restart. Each move hides
// only its own hint.
TEST_F(CampaignScreensTest, TheMoveAndShootHintsShowUntilThePlayerHasDoneEachOnce) {
    startGame();
    playToTheCountdown();
    EXPECT_TRUE(shown("Move"));
    EXPECT_TRUE(shown("Shoot"));
    stepUntil([&] { return game().timerStartChrono <= 0; });
    slide();
    EXPECT_FALSE(shown("Move"));
    EXPECT_TRUE(shown("Shoot"));

    // Another day: the slide is learned, the shot is not.
    restart();
    startGame();
    playToTheCountdown();
    EXPECT_FALSE(shown("Move"));
    EXPECT_TRUE(shown("Shoot"));
    stepUntil([&] { return game().timerStartChrono <= 0; });
    EXPECT_FALSE(shown("Move")) << "the race's start brings back only a hint still to learn";
    holdFire();
    EXPECT_FALSE(shown("Shoot"));

    restart();
    startGame();
    playToTheRace();
    EXPECT_FALSE(shown("Move"));
    EXPECT_FALSE(shown("Shoot"));
}

TEST_F(CampaignScreensTest, TheAttractModesBotTeachesThePlayerNothing) {
    startGame();
    // Must come before the race: the slide and shot below are the same ones that teach the player
    // in the test above, and here they must leave no trace.
    game().PlayOnACopyOfTheProgress();
    playToTheRace();
    slide();
    holdFire();
    EXPECT_FALSE(LearnedMoves::HasSlid());
    EXPECT_FALSE(LearnedMoves::HasShot());
}

TEST_F(CampaignScreensTest, ASetPieceNamesItselfInTheCountdownAndHasARoadOfItsOwn) {
    const platform::Color chalk = road();
    // Written before startGame, so that the game opens on the set piece; the plain road colour is
    // read earlier still, for comparison.
    saveProgress(h.dataPath() / GameManager::kProgressFileName, {5, 0});
    startGame();
    EXPECT_NE(road(), chalk);
    playToTheCountdown();
    EXPECT_EQ(titleShown(), "THE COLOUR WALL");
    stepUntil([&] { return game().timerStartChrono <= 0; });
    EXPECT_EQ(titleShown(), "") << "it goes with the countdown";

    // Level 6 is no set piece: no name, and the road of every level.
    game().saveDatas().level = 6;
    // The new level takes effect on the way back to the menu: the road is already plain again
    // there, before Play is tapped.
    game().StartQuitToMainMenu();
    stepUntil([&] { return pageIsReady("MainMenu"); });
    EXPECT_EQ(road(), chalk);
    playToTheCountdown();
    EXPECT_EQ(titleShown(), "");
}

}  // namespace
}  // namespace VantorGame
