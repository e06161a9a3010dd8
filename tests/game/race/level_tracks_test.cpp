/*
 * Loads levels 1 to 100 in turn and measures the track each one lays out. The saved level is set
 * before the scene is loaded, and five frames pass before distance, speed and objects are read.
 * Limits are checked level by level, while the times are also kept by band so that their medians
 * can be compared after the loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/bot/bot_view.h"
#include "game/racer/control_player.h"
#include "race_scene.h"

namespace VantorGame::test {
namespace {

constexpr int kLastCheckedLevel = 100;

// Height is ignored, and touching edges do not count: with extents of 1 and 2, centres 3 apart on
// one axis are clear of each other.
bool overlaps(const SeenObject& a, const SeenObject& b) {
    return std::abs(a.center.x - b.center.x) < a.extents.x + b.extents.x &&
           std::abs(a.center.z - b.center.z) < a.extents.z + b.extents.z;
}

// Sorts its own copy, so the caller's order survives. The list must not be empty. Ten values give
// the mean of the fifth and sixth.
float median(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Builds each level's track from its shipped scene, as the game does when it loads it.
TEST_F(RaceManagerTest, EveryLevelLastsTwentyToFortySecondsWithFifteenToFortyCoinsWithinReach) {
    // Levels 1-5, 6-10, 11-20 and 21 on: the bands of the campaign's curve.
    std::vector<float> bands[4];
    for (int level = 1; level <= kLastCheckedLevel; ++level) {
        GameManager& game = *GameManager::Instance();
        game.maxSceneCreated = 20;
        game.saveDatas().level = level;
        platform::Scenes::load(game.LevelSceneName());
        h.step(5);
        ASSERT_TRUE(SceneManager::Instance) << "level " << level;
        const SceneManager& race = *SceneManager::Instance;
        ASSERT_TRUE(race.player && race.finishLine) << "level " << level;

        // Time at top speed all the way: 600 units at 20 a second count as 30 s.
        const float seconds = race.initDist / race.player->maxPhysicSpeed;
        EXPECT_GE(seconds, 20) << "level " << level;
        EXPECT_LE(seconds, 40) << "level " << level;
        bands[level <= 5 ? 0 : level <= 10 ? 1 : level <= 20 ? 2 : 3].push_back(seconds);

        const std::vector<SeenObject> things = trackContents();
        int coins = 0;
        for (const SeenObject& coin : things) {
            if (coin.kind != SeenKind::Coin) continue;
            ++coins;
            EXPECT_TRUE(coin.center.z >= race.player->minZ && coin.center.z <= race.player->maxZ)
                << "level " << level << ": the coin at x " << coin.center.x << " is off the road";
            for (const SeenObject& other : things) {
                // Coins are not among these kinds, so a coin never fails against itself.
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
    // The bot holds fire all the way, so these are its shots per level, a tenth.
    const float a = median(bands[0]), b = median(bands[1]), c = median(bands[2]),
                d = median(bands[3]);
    // A median of 20 s must be followed by at least 23, then 26.45; the last band may stay level
    // but not shrink.
    EXPECT_GE(b, a * 1.15f) << a << " s, then " << b << " s";
    EXPECT_GE(c, b * 1.15f) << b << " s, then " << c << " s";
    EXPECT_GE(d, c) << c << " s, then " << d << " s";
}

}  // namespace
}  // namespace VantorGame::test
