// Progress files that no play produces, or that sit at the largest values the file stores,
// each started and played through a level by the bot: the game neither wraps a count round
// nor starts at a level that does not exist.

#include <climits>
#include <cstdint>
#include <string>

#include "game/bot/autoplay_bot.h"
#include "game/flow/progress_file.h"
#include "platform/services/atomic_file.h"
#include "play_fixture.h"

namespace VantorGame {
namespace {

struct StoredProgress {
    const char* name;
    GameManager::SaveDatas stored;
    // Damaged: kept aside, and play starts over from level 1 with no coins.
    bool damaged;
    std::int32_t levelAfterOne;
};

void PrintTo(const StoredProgress& c, std::ostream* out) { *out << c.name; }

class StoredProgressTest : public PlayTest, public ::testing::WithParamInterface<StoredProgress> {
protected:
    [[nodiscard]] std::filesystem::path progressFile() const {
        return h.dataPath() / GameManager::kProgressFileName;
    }

    // The bot taps Play, races, collects and taps Next, back to the main menu.
    void playOneLevel() {
        platform::Node* node = platform::Node::create("Autoplay");
        platform::Scenes::dontDestroyOnLoad(node);
        node->addComponent<AutoplayBot>()->playMenus = true;
        stepUntil([&] { return pageIsReady("EndLevelMenu"); }, 60 * 150);
        stepUntil([&] { return pageIsReady("MainMenu"); }, 60 * 20);
    }
};

TEST_P(StoredProgressTest, StartsAtAPlayableLevelAndNeverWrapsRound) {
    const StoredProgress& c = GetParam();
    const std::vector<std::uint8_t> bytes = encodeProgress(c.stored);
    platform::writeFileAtomically(progressFile(), bytes);
    restart();
    startGame();

    const GameManager::SaveDatas start = c.damaged ? GameManager::SaveDatas{} : c.stored;
    EXPECT_EQ(game().saveDatas(), start);
    EXPECT_EQ(textOf("Game/MainMenu/Level"), "LEVEL " + std::to_string(start.level));
    const std::filesystem::path kept = progressFile().string() + ".bad";
    if (c.damaged) {
        EXPECT_TRUE(h.log().containsError("Damaged progress file " + progressFile().string()));
        EXPECT_TRUE(h.log().containsError("starting from level 1 with no coins"));
        EXPECT_TRUE(h.log().containsError("kept as " + kept.string()));
        EXPECT_EQ(platform::readFileBytes(kept), bytes);
    } else {
        EXPECT_FALSE(std::filesystem::exists(kept));
    }

    playOneLevel();
    const GameManager::SaveDatas saved = decodeProgress(platform::readFileBytes(progressFile()));
    EXPECT_EQ(saved.level, c.levelAfterOne);
    EXPECT_GE(saved.coins, start.coins);
    EXPECT_EQ(textOf("Game/MainMenu/Level"), "LEVEL " + std::to_string(saved.level));
    if (c.damaged) {
        EXPECT_EQ(platform::readFileBytes(kept), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Progress, StoredProgressTest,
    ::testing::Values(StoredProgress{"LevelZero", {0, 10}, true, 2},
                      StoredProgress{"LevelMinusOne", {-1, 10}, true, 2},
                      StoredProgress{"LevelLeast", {INT32_MIN, 10}, true, 2},
                      StoredProgress{"CoinsMinusOne", {3, -1}, true, 2},
                      StoredProgress{"LevelMost", {INT32_MAX, 10}, false, INT32_MAX},
                      StoredProgress{"CoinsMost", {1, INT32_MAX}, false, 2}),
    [](const ::testing::TestParamInfo<StoredProgress>& test) { return test.param.name; });

}  // namespace
}  // namespace VantorGame
