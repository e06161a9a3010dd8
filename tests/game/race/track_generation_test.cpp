/*
 * Checks which chunk templates a level's track is made of and where the pieces land. Tracks are
 * read back from the pool: placedChunks() turns the active copies into template numbers ordered by
 * x. Tests on the fixture load into its harness, while trackOf() builds a harness of its own for
 * each track, so two tracks can be compared with nothing carried over in the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/pool_object.h"
#include "framework/core/pool_object_manager.h"
#include "game/race/scene_manager.h"
#include "platform/core/float_text.h"
#include "race_scene.h"

namespace VantorGame::test {
namespace {

// The chunk copies placed on the track, by their template's number, in running order.
std::vector<int> placedChunks() {
    std::vector<std::pair<float, int>> placed;
    for (const auto& copies : VantorGameEngine::PoolObjectManager::Instance->pooledObjects) {
        for (const auto& copy : copies) {
            // The pool also holds copies that are not in use; those are inactive and not part of
            // the track.
            if (!copy || !copy->node()->activeSelf()) continue;
            const std::string& name = copy->poolName;
            // A search from position 0 only, so it tests whether the name starts with "Chunk ";
            // the six characters are then cut off, and "Chunk 12" gives 12.
            if (name.rfind("Chunk ", 0) != 0) continue;
            placed.emplace_back(copy->node()->position().x, std::stoi(name.substr(6)));
        }
    }
    std::sort(placed.begin(), placed.end());
    std::vector<int> order;
    for (const auto& [x, index] : placed) order.push_back(index);
    return order;
}

// The track a fresh load of the level scene builds for a player at `level`.
std::vector<int> trackOf(int level, const std::string& scene) {
    platform::Harness h;
    platform::registerPlatformTypes(h.assetsPath());
    registerGameTypes();
    h.loadSceneText(kIdleGame, "Game");
    GameManager::Instance()->saveDatas().level = level;
    if (h.loadSceneText(scene, "Level") == nullptr) ADD_FAILURE() << "race scene refused";
    h.step(5);
    return placedChunks();
}

using TrackGenerationTest = RaceManagerTest;

TEST_F(TrackGenerationTest, ATrackIsSevenChunksJoinedHookToHookThenTheFinish) {
    SceneManager& race = load(1);
    const std::vector<int> order = placedChunks();
    ASSERT_EQ(order.size(), 8u);
    EXPECT_EQ(order.back(), 1);
    // Each chunk's entry lands on the previous exit: the start's exit is at 50, template i is 100 +
    // i long.
    float exit = 50;
    // The finish chunk is left out, since its own exit plays no part. Seven chunks of template 2
    // would give 50 + 7 * 102 = 764.
    for (int index : std::vector<int>(order.begin(), order.end() - 1))
        exit += static_cast<float>(100 + index);
    ASSERT_TRUE(race.finishLine);
    EXPECT_FLOAT_EQ(race.finishLine->node()->position().x, exit + 10 + 60);
    EXPECT_FLOAT_EQ(race.initDist, exit + 70);
    EXPECT_TRUE(h.log().containsInfo("Max Chunk 6"));
    EXPECT_TRUE(h.log().containsInfo("dist " + platform::floatToString(exit + 70)));
}

// A plain TEST, because trackOf() brings its own harness and the fixture would add a second one.
TEST(TrackGeneration, EachLevelAlwaysBuildsTheSameTrackFromItsTiersTemplates) {
    struct Tier {
        int firstLevel, lastLevel, templatesInPlay;
    };
    // The last number is an upper bound that is itself left out: 6 allows templates 2 to 5. Index
    // 0 is the start and 1 the finish, so neither may be drawn.
    for (Tier tier : {Tier{1, 3, 6}, Tier{4, 8, 14}, Tier{9, 12, 20}}) {
        for (int level = tier.firstLevel; level <= tier.lastLevel; ++level) {
            const std::vector<int> tracks[2] = {trackOf(level, raceScene(20)),
                                                trackOf(level, raceScene(20))};
            EXPECT_EQ(tracks[0], tracks[1]) << "level " << level;
            ASSERT_EQ(tracks[0].size(), 8u) << "level " << level;
            for (std::size_t i = 0; i + 1 < tracks[0].size(); ++i) {
                EXPECT_GE(tracks[0][i], 2) << "level " << level;
                EXPECT_LT(tracks[0][i], tier.templatesInPlay) << "level " << level;
            }
        }
    }
}

TEST(TrackGeneration, AForcedLevelIsBuiltWhateverThePlayersLevel) {
    // Levels 5 and 7 share a tier, so both have the same templates to draw from and only the seed
    // can make their tracks differ.
    const std::vector<int> levelFive = trackOf(5, raceScene());
    // The tier still follows the player's level; only the seed is forced.
    EXPECT_EQ(trackOf(7, raceScene(14, R"(, "forceLevel": true, "level": 5)")), levelFive);
    EXPECT_NE(trackOf(7, raceScene()), levelFive);
}

TEST_F(TrackGenerationTest, OnlyADrawOfExactlyOnePicksTheTiersLastTemplate) {
    struct Case {
        float r;
        int index;
    };
    // The results fit 2 + r * 3 cut to a whole number: 0.33 gives 2.99 and so 2, 0.34 gives 3.02
    // and so 3, and only 1 reaches 5.
    for (Case c : {Case{0, 2}, Case{0.33f, 2}, Case{0.34f, 3}, Case{0.66f, 3}, Case{0.67f, 4},
                   Case{0.9999f, 4}, Case{1, 5}}) {
        EXPECT_EQ(SceneManager::RangeFromRandom(c.r, 2, 6), c.index) << c.r;
    }
}

TEST_F(TrackGenerationTest, WithoutRandomChunksTheFinishJoinsTheStart) {
    SceneManager& race = load(1, raceScene(14, R"(, "nbChunks": 0)"));
    EXPECT_EQ(placedChunks(), std::vector<int>{1});
    // The start's exit at 50 takes the place of the last random chunk's, which puts the line at
    // 120.
    EXPECT_FLOAT_EQ(race.finishLine->node()->position().x, 50 + 10 + 60);
}

TEST_F(TrackGenerationTest, TooFewTemplatesForTheTierAreReportedAndTheTrackUsesThoseThereAre) {
    // Level 4 asks for 14 templates and the scene lists 8. The error is logged, yet a full track
    // of eight chunks is still built.
    load(4, raceScene(8));
    EXPECT_TRUE(h.log().containsError("Max Chunk 14 is more than the 8 chunk templates"));
    const std::vector<int> order = placedChunks();
    ASSERT_EQ(order.size(), 8u);
    for (int index : order) EXPECT_LT(index, 8);
}

}  // namespace
}  // namespace VantorGame::test
