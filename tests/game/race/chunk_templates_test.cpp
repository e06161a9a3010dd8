#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace VantorGame::test {
namespace {

const std::filesystem::path kChunks = "assets/prefabs/chunks";

// The colour a prefab file stands for ("target-red" is red, "portal-choice-red-blue" offers
// red and blue, "target-auto" changes colour by itself), from its name.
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

nlohmann::json read(const std::filesystem::path& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    return nlohmann::json::parse(in);
}

// The playable chunks (chunk-02 on) and the set pieces' finishes, by file name.
std::vector<std::string> chunkFiles(bool withFinishes) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(kChunks)) {
        const std::string name = entry.path().filename().string();
        const bool playable = name.rfind("chunk-", 0) == 0 && name >= "chunk-02";
        if (playable || (withFinishes && name.rfind("finish-", 0) == 0)) files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct Course {
    std::map<float, std::set<std::string>> portals;      // x to colours offered there
    std::map<float, std::map<float, std::string>> rows;  // x to lane to target colour
};

// What a chunk's (or a hand-built track's) children hold, `x` along the track.
void addToCourse(const nlohmann::json& children, float x, Course& course) {
    for (const auto& child : children) {
        if (!child.contains("prefab")) continue;
        const std::string prefab = child["prefab"];
        const float at = x + child["position"][0].get<float>();
        for (const std::string& c : coloursIn(prefab, "portal-")) course.portals[at].insert(c);
        for (const std::string& c : coloursIn(prefab, "target-"))
            course.rows[at][child["position"][2]] = c;
    }
}

// The rows that block every lane with no colour offered before them, by x; `start` is the
// colour the racer is known to have at the start.
std::vector<float> rowsNoOfferedColourBreaks(const Course& course, const std::string& start) {
    std::vector<float> unbreakable;
    for (const auto& [x, lanes] : course.rows) {
        if (lanes.size() < 3) continue;  // a lane is free: the row can be dodged
        std::set<std::string> offered;
        if (!start.empty()) offered.insert(start);
        for (const auto& [px, colours] : course.portals) {
            if (px < x) offered.insert(colours.begin(), colours.end());
        }
        bool breakable = false;
        for (const auto& [z, colour] : lanes) breakable = breakable || offered.contains(colour);
        if (!breakable) unbreakable.push_back(x);
    }
    return unbreakable;
}

TEST(ChunkTemplates, EveryRowThatBlocksAllLanesCanBeShotThroughWithAColourTheChunkOffered) {
    for (const std::string& file : chunkFiles(true)) {
        Course course;
        addToCourse(read(kChunks / file)["children"], 0, course);
        ASSERT_FALSE(course.portals.empty()) << file << " sets no colour";
        for (const float x : rowsNoOfferedColourBreaks(course, ""))
            ADD_FAILURE() << file << ": the row at " << x << " blocks every lane";
    }
}

TEST(ChunkTemplates, EveryPlayableChunkIsOneHundredToOneHundredEightyLongWithRowsThirtyApart) {
    for (const std::string& file : chunkFiles(true)) {
        const nlohmann::json chunk = read(kChunks / file);
        std::set<float> rows;
        float length = 0;
        for (const auto& child : chunk["children"]) {
            if (child.value("name", "") == "Out") length = child["position"][0];
            if (child.contains("prefab") && !coloursIn(child["prefab"], "target-").empty()) {
                rows.insert(child["position"][0].get<float>());
            }
        }
        if (file.rfind("chunk-", 0) == 0) {  // a finish is its set piece and the finish chunk
            EXPECT_GE(length, 100) << file;
            EXPECT_LE(length, 180) << file;
        }
        for (auto row = rows.begin(); row != rows.end() && std::next(row) != rows.end(); ++row) {
            EXPECT_GE(*std::next(row) - *row, 30)
                << file << ": the rows at " << *row << " and " << *std::next(row);
        }
    }
}

TEST(ChunkTemplates, TheHandBuiltLevelsBlockNoLaneTheRacerCannotShootThrough) {
    for (const char* scene : {"Level_001", "Level_002", "Level_003"}) {
        const nlohmann::json file = read(std::string("assets/scenes/") + scene + ".json");
        Course course;
        for (const auto& root : file["nodes"]) {
            if (root.value("name", "") != "Track") continue;
            for (const auto& piece : root["children"]) {
                if (piece.contains("children"))
                    addToCourse(piece["children"], piece["position"][0].get<float>(), course);
            }
        }
        EXPECT_FALSE(course.rows.empty()) << scene;
        // The racer starts yellow.
        for (const float x : rowsNoOfferedColourBreaks(course, "yellow"))
            ADD_FAILURE() << scene << ": the row at " << x << " blocks every lane";
    }
}

}  // namespace
}  // namespace VantorGame::test
