#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "race_scene.h"

namespace VantorGame::test {
namespace {

// Start, finish, easy 2 to 5, medium 6 to 13, hard 14 to 25.
constexpr int kTemplateCount = 26;

// The colour a prefab file stands for ("target-red" is red, "portal-choice-red-blue" offers
// red and blue), from its name.
std::vector<std::string> coloursIn(const std::string& prefab, const std::string& kind) {
    const std::string stem =
        prefab.substr(prefab.rfind('/') + 1, prefab.size() - prefab.rfind('/') - 6);
    std::vector<std::string> colours;
    if (stem.rfind(kind, 0) != 0) return colours;
    std::string rest = stem.substr(kind.size());
    for (const char* prefix : {"choice-", "narrow-"}) {
        if (rest.rfind(prefix, 0) == 0) rest = rest.substr(std::string(prefix).size());
    }
    std::size_t start = 0;
    while (start < rest.size()) {
        const std::size_t dash = rest.find('-', start);
        colours.push_back(
            rest.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    return colours;
}

nlohmann::json chunk(int index) {
    char path[64];
    std::snprintf(path, sizeof path, "assets/prefabs/chunks/chunk-%02d.json", index);
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    return nlohmann::json::parse(in);
}

TEST(ChunkTemplates, EveryRowThatBlocksAllLanesCanBeShotThroughWithAColourTheChunkOffered) {
    for (int index = 2; index < kTemplateCount; ++index) {
        std::map<float, std::set<std::string>> portals;      // x to colours offered there
        std::map<float, std::map<float, std::string>> rows;  // x to lane to target colour
        const nlohmann::json file = chunk(index);
        for (const auto& child : file["children"]) {
            if (!child.contains("prefab")) continue;
            const std::string prefab = child["prefab"];
            const float x = child["position"][0];
            for (const std::string& c : coloursIn(prefab, "portal-")) portals[x].insert(c);
            for (const std::string& c : coloursIn(prefab, "target-"))
                rows[x][child["position"][2]] = c;
        }
        ASSERT_FALSE(portals.empty()) << "chunk " << index << " sets no colour";
        for (const auto& [x, lanes] : rows) {
            if (lanes.size() < 3) continue;  // a lane is free: the row can be dodged
            std::set<std::string> offered;
            for (const auto& [px, colours] : portals) {
                if (px < x) offered.insert(colours.begin(), colours.end());
            }
            bool breakable = false;
            for (const auto& [z, colour] : lanes) breakable = breakable || offered.contains(colour);
            EXPECT_TRUE(breakable)
                << "chunk " << index << ": the row at " << x << " blocks every lane";
        }
    }
}

TEST(ChunkTemplates, EveryPlayableChunkIsOneHundredToOneHundredEightyLongWithRowsThirtyApart) {
    for (int index = 2; index < kTemplateCount; ++index) {
        const nlohmann::json file = chunk(index);
        std::set<float> rows;
        float length = 0;
        for (const auto& child : file["children"]) {
            if (child.value("name", "") == "Out") length = child["position"][0];
            if (child.contains("prefab") && !coloursIn(child["prefab"], "target-").empty()) {
                rows.insert(child["position"][0].get<float>());
            }
        }
        EXPECT_GE(length, 100) << "chunk " << index;
        EXPECT_LE(length, 180) << "chunk " << index;
        for (auto row = rows.begin(); row != rows.end() && std::next(row) != rows.end(); ++row) {
            EXPECT_GE(*std::next(row) - *row, 30)
                << "chunk " << index << ": the rows at " << *row << " and " << *std::next(row);
        }
    }
}

TEST_F(RaceManagerTest, LevelOneBuildsItsTrackFromTheShippedChunks) {
    platform::Scenes::load("Level_001");
    h.step(5);
    ASSERT_TRUE(SceneManager::Instance);
    const SceneManager& race = *SceneManager::Instance;
    EXPECT_EQ(race.terrainChunkTemplates.size(), static_cast<std::size_t>(kTemplateCount));
    ASSERT_TRUE(race.finishLine);
    EXPECT_GT(race.initDist, 700);
    EXPECT_LT(race.initDist / 40, 40) << "a level lasts 20 to 40 seconds at 40 units per second";
    for (const auto& line : h.log().lines()) {
        EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
    }
}

}  // namespace
}  // namespace VantorGame::test
