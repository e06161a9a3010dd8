/*
 * Runs the whole game with a bot that takes over when nobody plays, and checks whose progress it
 * changes. Each test writes a progress file of level 3 and 282 coins, starts the game on it and
 * then adds the bot. After an idle wait the bot must work on a copy that a touch throws away; told
 * to play at once, it must advance the player's own progress and file.
 */
#include "game/bot/attract_mode.h"

#include "../flow/play_fixture.h"
#include "game/bot/autoplay_bot.h"
#include "game/flow/progress_file.h"
#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "platform/services/atomic_file.h"

namespace VantorGame {
namespace {

class AttractModeTest : public PlayTest {
protected:
    AutoplayBot* installAttractMode(bool playAtOnce = false) {
        // The node has to outlive scene changes, since the bot goes from the menu into a race and
        // back. playMenus lets it get through the menus by itself.
        platform::Node* node = platform::Node::create("Autoplay");
        platform::Scenes::dontDestroyOnLoad(node);
        auto* bot = node->addComponent<AutoplayBot>();
        bot->playMenus = true;
        node->addComponent<AttractMode>([&](AttractMode& attract) {
            attract.bot = bot;
            attract.idleSeconds = 1;
            attract.playAtOnce = playAtOnce;
        });
        return bot;
    }

    // Raw bytes rather than decoded values, so a change anywhere in the file shows.
    std::vector<std::uint8_t> progressFile() {
        return platform::readFileBytes(h.dataPath() / GameManager::kProgressFileName);
    }
};

TEST_F(AttractModeTest, TheBotPlaysACopyAndTheMainMenuComesBackAsThePlayerLeftIt) {
    saveProgress(h.dataPath() / GameManager::kProgressFileName, {3, 282});
    const std::vector<std::uint8_t> before = progressFile();
    startGame();
    AutoplayBot* bot = installAttractMode();

    // Control is taken back in the middle of a race, then after a level the bot finished
    // and collected.
    const std::vector<std::pair<const char*, std::function<bool()>>> moments{
        {"mid-race",
         [&] {
             // The scene manager and its player may not exist while the menu is up, so both are
             // checked before the player is asked whether it runs.
             const SceneManager* race = SceneManager::Instance.get();
             return race != nullptr && race->player && race->player->IsRunning();
         }},
        {"level collected",
         [&] { return game().saveDatas().level == 4 && game().saveDatas().coins > 282; }},
    };
    // The second round reuses the same game and bot, so it also proves that a touch ends one
    // demonstration without stopping the next from starting after another idle spell.
    for (const auto& [moment, reached] : moments) {
        stepUntil(reached, 60 * 90);
        EXPECT_TRUE(game().PlaysOnACopy()) << moment;
        EXPECT_EQ(progressFile(), before) << moment;

        // A finger on the screen takes control back.
        platform::Input::simulateTouch(kFinger, {20, 20}, platform::TouchPhase::Began);
        // A frame between touch and release lets the game see the finger down.
        h.step();
        platform::Input::simulateTouch(kFinger, {20, 20}, platform::TouchPhase::Ended);
        // The menu page must be ready as well, because its texts are read next.
        stepUntil([&] { return !game().PlaysOnACopy() && pageIsReady("MainMenu"); });
        EXPECT_FALSE(bot->enabled()) << moment;
        EXPECT_EQ(game().saveDatas(), (GameManager::SaveDatas{3, 282})) << moment;
        EXPECT_EQ(textOf("Game/MainMenu/Level"), "LEVEL 3") << moment;
        EXPECT_EQ(textOf("Game/MainMenu/Coins/Amount"), "282") << moment;
        EXPECT_EQ(progressFile(), before) << moment;
    }
}

TEST_F(AttractModeTest, AskedToPlayAtOnceTheBotPlaysThePlayersOwnProgress) {
    saveProgress(h.dataPath() / GameManager::kProgressFileName, {3, 282});
    startGame();
    installAttractMode(true);
    stepUntil([&] { return game().saveDatas().level == 4 && game().saveDatas().coins > 282; },
              60 * 90);
    EXPECT_FALSE(game().PlaysOnACopy());
    // The reverse of the copy: here the file must have followed the bot's progress.
    EXPECT_EQ(decodeProgress(progressFile()), game().saveDatas());
}

}  // namespace
}  // namespace VantorGame
