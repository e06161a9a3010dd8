#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/bot/bot_view.h"
#include "game/racer/control_player.h"
#include "race_scene.h"

namespace VantorGame::test {
namespace {

constexpr int kLastCheckedLevel = 100;

bool overlaps(const SeenObject& a, const SeenObject& b) {
    return std::abs(a.center.x - b.center.x) < a.extents.x + b.extents.x &&
           std::abs(a.center.z - b.center.z) < a.extents.z + b.extents.z;
}

// Builds the shipped level scene's track for every level, as the game does when it loads it.
TEST_F(RaceManagerTest, EveryLevelHoldsFifteenToFortyCoinsWithinReachAndLastsTwentyToFortySeconds) {
    for (int level = 1; level <= kLastCheckedLevel; ++level) {
        GameManager::Instance()->saveDatas().level = level;
        platform::Scenes::load("Level_001");
        h.step(5);
        ASSERT_TRUE(SceneManager::Instance) << "level " << level;
        const SceneManager& race = *SceneManager::Instance;
        ASSERT_TRUE(race.player && race.finishLine) << "level " << level;

        const float seconds = race.initDist / race.player->maxPhysicSpeed;
        EXPECT_GE(seconds, 20) << "level " << level;
        EXPECT_LE(seconds, 40) << "level " << level;

        const std::vector<SeenObject> things = trackContents();
        int coins = 0;
        for (const SeenObject& coin : things) {
            if (coin.kind != SeenKind::Coin) continue;
            ++coins;
            EXPECT_TRUE(coin.center.z >= race.player->minZ && coin.center.z <= race.player->maxZ)
                << "level " << level << ": the coin at x " << coin.center.x << " is off the road";
            for (const SeenObject& other : things) {
                const bool inTheWay = other.kind == SeenKind::Hazard ||
                                      other.kind == SeenKind::Wall ||
                                      other.kind == SeenKind::Target;
                EXPECT_FALSE(inTheWay && overlaps(coin, other))
                    << "level " << level << ": the coin at x " << coin.center.x << ", z "
                    << coin.center.z << " lies in something that stands at x " << other.center.x
                    << ", z " << other.center.z;
            }
        }
        EXPECT_GE(coins, 15) << "level " << level;
        EXPECT_LE(coins, 40) << "level " << level;
    }
}

}  // namespace
}  // namespace VantorGame::test
