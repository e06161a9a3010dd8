/*
 * Checks the counters behind a race (coins, fever and score), the choice of level scene and the
 * coins that fly to the header. The tests call the game manager directly instead of playing, then
 * compare its fields with the header's texts and fill. The header and the coin pool come from a
 * small scene that the fixture builds; tests that need neither load the manager alone.
 */
#include "flow_fixture.h"
#include "framework/core/pool_object_manager.h"
#include "framework/menu/move_object_ui_to.h"
#include "game/race/level_end_report.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"

namespace VantorGame {
namespace {

class GameManagerTest : public FlowTest {
protected:
    // The manager beside the in-game header, and a pool holding a flying coin.
    Menus::HeaderInGame& header() {
        // The coin template is inactive, so an active copy in the pool means a coin in flight. The
        // camera stands at x = -10 and looks along +x, which puts the origin in its view.
        h.loadSceneText(R"({"nodes": [
            {"name": "Game", "components": [{"type": "VantorGame.GameManager"}]},
            {"name": "Pool", "components": [{"type": "VantorGameEngine.PoolObjectManager",
              "fields": {"objectTemplates": [{"node": "CoinParticles"}]}}]},
            {"name": "CoinParticles", "active": false, "components": [{"type": "MoveObjectUITo"},
              {"type": "VantorGameEngine.PoolObject"}]},
            {"name": "Race Camera", "tag": "MainCamera", "position": [-10, 0, 0], "rotation": [0, 90, 0],
             "components": [{"type": "platform.Camera"}]},
            {"prefab": "prefabs/menus/header-in-game.json"}]})");
        h.step();
        VantorGameEngine::MenuManager& menus = *VantorGameEngine::MenuManager::Instance();
        menus.ShowMenu("HeaderInGame");
        auto* hud = dynamic_cast<Menus::HeaderInGame*>(menus.GetMenu("HeaderInGame"));
        EXPECT_TRUE(h.stepUntil([&] { return hud->isReady; }, 120));
        // The manager updates the header through this pointer, so it is set before a test touches
        // the counters.
        game().hud = hud;
        return *hud;
    }

    int flyingCoins() {
        int flying = 0;
        for (const auto& copies : VantorGameEngine::PoolObjectManager::Instance->pooledObjects) {
            for (const auto& copy : copies) flying += copy && copy->node()->activeSelf() ? 1 : 0;
        }
        return flying;
    }
};

TEST_F(GameManagerTest, TheLevelSceneIsTheLevelUpToTheLastSceneMade) {
    h.loadSceneText(
        R"({"nodes": [{"name": "Game", "components": [{"type": "VantorGame.GameManager"}]}]})");
    struct Case {
        int level, maxSceneCreated;
        const char* scene;
    };
    // The level is capped at maxSceneCreated and padded to three digits: level 7 gives Level_001
    // with 1 scene made and Level_007 with 12. A four-digit number stays whole.
    for (const Case& c : {Case{7, 1, "Level_001"}, Case{7, 12, "Level_007"},
                          Case{1, 1, "Level_001"}, Case{1234, 5000, "Level_1234"}}) {
        game().saveDatas().level = c.level;
        game().maxSceneCreated = c.maxSceneCreated;
        EXPECT_EQ(game().LevelSceneName(), c.scene) << c.level << " " << c.maxSceneCreated;
    }
}

TEST_F(GameManagerTest, EveryFourthHitPaysFiveCoinsThatFlyToTheCounter) {
    Menus::HeaderInGame& hud = header();
    game().IncreaseGolds(2);
    EXPECT_EQ(hud.nbGoldsText->text, "x2");
    // Each hit fills a quarter. The fourth empties the gauge and pays 5, which takes the coins
    // from 2 to 7.
    for (float fill : {0.25f, 0.5f, 0.75f}) {
        game().IncreaseFever();
        EXPECT_FLOAT_EQ(hud.fillFever->fillAmount, fill);
    }
    EXPECT_EQ(flyingCoins(), 0);
    game().IncreaseFever();
    EXPECT_EQ(game().nbFever, 0);
    EXPECT_FLOAT_EQ(hud.fillFever->fillAmount, 0);
    EXPECT_EQ(game().nbGolds, 7);
    EXPECT_EQ(hud.nbGoldsText->text, "x7");
    // The counter is paid at once, but the coins in flight are counted only after a few frames.
    h.step(5);
    EXPECT_EQ(flyingCoins(), 5);
}

TEST_F(GameManagerTest, ACoinPickedUpInSightFliesToTheCounter) {
    Menus::HeaderInGame& hud = header();
    hud.FlyPickedCoin({0, 0, 0});
    hud.FlyPickedCoin({-20, 0, 0});  // behind the camera
    h.step();
    EXPECT_EQ(flyingCoins(), 1);
}

TEST_F(GameManagerTest, TheMultiplierCountsAMissAsOne) {
    Menus::HeaderInGame& hud = header();
    EXPECT_EQ(game().GetScore(), 1);
    // GetScore does more than read: with no hit scored it stores 1, and that settles the miss.
    EXPECT_EQ(game().score, 1);
    game().ResetScore();
    game().IncreaseScore(6);
    EXPECT_EQ(hud.currentScore->text, "6");
    EXPECT_EQ(game().GetScore(), 6);
    game().ResetScore();
    EXPECT_EQ(hud.currentScore->text, "0");
}

TEST_F(GameManagerTest, ABoardHitAfterTheFinishLineCountsOnceAndNeverOnTopOfAMiss) {
    header();
    // The report shows x1 but must not settle the miss, or the late hit of 6 would no longer
    // count.
    reportLevelComplete();  // the line crossed, a bullet still in flight
    EXPECT_TRUE(h.log().containsResult("level 1 complete: coins 0, multiplier x1"));
    game().IncreaseScore(6);
    EXPECT_EQ(game().GetScore(), 6);

    game().ResetScore();
    EXPECT_EQ(game().GetScore(), 1);  // the end screen pays a miss
    game().IncreaseScore(4);          // and a hit after that changes nothing
    EXPECT_EQ(game().GetScore(), 1);
}

TEST_F(GameManagerTest, CountersWithoutAHeaderStillCount) {
    h.loadSceneText(
        R"({"nodes": [{"name": "Game", "components": [{"type": "VantorGame.GameManager"}]}]})");
    // The scene has no header and hud is not set here, so the counters must work without one. Four
    // hits still pay 5 coins.
    for (int i = 0; i < 4; ++i) game().IncreaseFever();
    EXPECT_EQ(game().nbGolds, 5);
    game().IncreaseScore(3);
    EXPECT_EQ(game().score, 3);
}

}  // namespace
}  // namespace VantorGame
