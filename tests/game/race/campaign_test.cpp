// The campaign as the shipped scenes make it: twenty level scenes, three hand-built lessons,
// then a curve that rises scene by scene, with a set piece every fifth scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "game/colours/change_color_portal.h"
#include "game/colours/point.h"
#include "game/race/level_title.h"
#include "game/race/track_tint.h"
#include "game/racer/base_player_entity.h"
#include "game/racer/control_player.h"
#include "platform/core/asset_cache.h"
#include "platform/core/find_objects.h"
#include "platform/render/render_settings.h"
#include "race_scene.h"

namespace VantorGame::test {
namespace {

// Shared by the file check, the entry scene's count and the loader below, so adding a level scene
// means changing it together with the entry scene.
constexpr int kScenes = 20;

// The shipped level scene for `level`, with the game manager told what the entry scene says.
SceneManager& loadLevel(platform::Harness& h, int level) {
    // The count and the level have to be set before the scene name is asked for, since the name
    // depends on the game manager's state. The steps afterwards let the new scene set itself up
    // before a test reads it.
    GameManager& game = *GameManager::Instance();
    game.maxSceneCreated = kScenes;
    game.saveDatas().level = level;
    platform::Scenes::load(game.LevelSceneName());
    h.step(5);
    return *SceneManager::Instance;
}

// The number in a chunk template's name ("Chunk 14"), or -1 for a finish.
int templateNumber(const TerrainChunk& chunk) {
    // Searching backwards from position 0 only tests the prefix. "Chunk 14" gives 14 and "Chunk
    // 01" gives 1; a name with this prefix has to go on with a number, or the conversion throws.
    const std::string& name = chunk.node()->name();
    return name.rfind("Chunk ", 0) == 0 ? std::stoi(name.substr(6)) : -1;
}
// Templates from 14 up count as hard, and the curve test below takes 6 to 13 as medium.
bool isHard(int number) { return number >= 14; }

std::vector<float> racerSpeeds() {
    std::vector<float> speeds;
    // The search serves as a plain walk: the callback returns false each time, so it never stops
    // early and every racer is collected.
    platform::findFirstComponent([&](const platform::Component& c) {
        if (const auto* racer = dynamic_cast<const BasePlayerEntity*>(&c))
            speeds.push_back(racer->maxPhysicSpeed);
        return false;
    });
    return speeds;
}

TEST(Campaign, TwentyLevelScenesAndTheGameKnowsThem) {
    std::ifstream in("assets/scenes/entryScene.json");
    const nlohmann::json entry = nlohmann::json::parse(in);
    // Stays 0 when the first node has no game manager, which fails the comparison below.
    int made = 0;
    for (const auto& component : entry["nodes"][0]["components"]) {
        if (component["type"] == "VantorGame.GameManager")
            made = component["fields"]["maxSceneCreated"];
    }
    EXPECT_EQ(made, kScenes);
    // Goes one past the end, to Level_021, which must not exist: a scene added without raising the
    // count fails here.
    for (int scene = 1; scene <= kScenes + 1; ++scene) {
        char name[64];
        std::snprintf(name, sizeof name, "assets/scenes/Level_%03d.json", scene);
        EXPECT_EQ(std::filesystem::exists(name), scene <= kScenes) << name;
    }
}

TEST_F(RaceManagerTest, TheFirstThreeLevelsAreHandBuiltAndEachTeachesOneThing) {
    // One entry per level, looked up with level - 1, saying whether the track has portals and
    // whether it has grey targets.
    struct Lesson {
        bool portals;
        bool grey;
    };
    // 1: steer and shoot your colour; 2: portals; 3: dodge what never breaks.
    const Lesson lessons[] = {{false, false}, {true, false}, {true, true}};
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        const SceneManager& race = loadLevel(h, level);
        EXPECT_FALSE(race.loadALevel);
        ASSERT_TRUE(race.finishLine && race.player);
        EXPECT_FALSE(LevelTitle::Current().empty());
        // The distance to the finish over the racer's top speed. At a speed of 40, for example, 20
        // to 25 seconds means a track of 800 to 1000.
        const float seconds = race.initDist / race.player->maxPhysicSpeed;
        EXPECT_GE(seconds, 20);
        EXPECT_LE(seconds, 25) << "a first level is short";
        bool portals = false;
        bool grey = false;
        std::set<int> colours;
        // Returns false throughout so that the whole scene is visited; one pass gathers the
        // portals, the grey targets and the set of target colours.
        platform::findFirstComponent([&](const platform::Component& c) {
            portals = portals || dynamic_cast<const ChangeColorPortal*>(&c) != nullptr;
            if (const auto* target = dynamic_cast<const Point*>(&c)) {
                colours.insert(target->pointColor);
                grey = grey || target->pointColor == Point::GREY;
            }
            return false;
        });
        EXPECT_EQ(portals, lessons[level - 1].portals);
        EXPECT_EQ(grey, lessons[level - 1].grey);
        if (level == 1) {
            EXPECT_EQ(colours, (std::set<int>{Point::YELLOW})) << "only your colour";
        }
        for (const auto& line : h.log().lines())
            EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
    }
}

// Each scene is measured against the values kept from the one before. They start at zero, so scene
// 4 passes the comparisons and is pinned by exact numbers instead. Equal values are allowed, so
// the curve may stay flat but never drop.
TEST_F(RaceManagerTest, FromLevelFourEachSceneIsAtLeastAsLongFastAndHardAsTheOneBefore) {
    int chunks = 0;
    float speed = 0;
    float hardShare = 0;
    for (int scene = 4; scene <= kScenes; ++scene) {
        SCOPED_TRACE(scene);
        const SceneManager& race = loadLevel(h, scene);
        ASSERT_TRUE(race.loadALevel);
        const std::vector<float> speeds = racerSpeeds();
        ASSERT_FALSE(speeds.empty());
        for (const float s : speeds) EXPECT_EQ(s, speeds.front()) << "one speed for the line-up";

        // The drawn ones: the last is the bonus the draw practically never picks.
        const auto& templates = race.terrainChunkTemplates;
        ASSERT_GE(templates.size(), 5u);
        std::set<int> drawn;
        int hard = 0;
        int firstMedium = -1;
        int firstHard = -1;
        // Starts at 2 because the first two entries are not drawn; the second is the finish
        // checked at the end of the loop. Writing i + 1 on the left leaves out the last entry
        // without subtracting from an unsigned size.
        for (std::size_t i = 2; i + 1 < templates.size(); ++i) {
            const int number = templateNumber(*templates[i]);
            drawn.insert(number);
            hard += isHard(number) ? 1 : 0;
            if (firstMedium < 0 && number >= 6) firstMedium = static_cast<int>(i);
            if (firstHard < 0 && isHard(number)) firstHard = static_cast<int>(i);
        }
        const int size = static_cast<int>(templates.size());
        // Both thresholds are positions in the list, not template numbers. With templates 2, 3, 6
        // and 14 at positions 2 to 5 they are 4 and 5. A hard template also counts for the medium
        // threshold, so a list of hard ones only gives 2 for both. If none qualifies, the
        // threshold is the list's size, past the last position.
        EXPECT_EQ(race.mediumSinceChunkNum, firstMedium < 0 ? size : firstMedium);
        EXPECT_EQ(race.hardSinceChunkNum, firstHard < 0 ? size : firstHard);
        EXPECT_EQ(race.maxChunk, size) << "the scene's whole list plays";

        // The upper count is of list entries and the lower one of distinct numbers, so this is a
        // true share as long as no template is listed twice.
        const float share = static_cast<float>(hard) / static_cast<float>(drawn.size());
        EXPECT_GE(race.nbChunks, chunks);
        EXPECT_GE(speeds.front(), speed);
        EXPECT_GE(share, hardShare);
        // Stored only after the comparisons, which need the previous scene's values.
        chunks = race.nbChunks;
        speed = speeds.front();
        hardShare = share;
        if (scene == 4) {
            EXPECT_EQ(chunks, 7);
            EXPECT_EQ(speed, 40);
        }
        if (scene >= 15) {
            EXPECT_EQ(share, 1) << "hard templates only";
        }
        if (scene == kScenes) {
            EXPECT_GE(chunks, 10);
            EXPECT_LE(chunks, 12);
            // At most a quarter above scene 4's speed, that is 50.
            EXPECT_LE(speed, 40 * 1.25f);
            EXPECT_GE(drawn.size(), 12u) << "the endless tail draws from many hard chunks";
        }

        // True for scenes 5, 10, 15 and 20. The checks below compare with it both ways, so an
        // ordinary scene that gains a special sky, a tint, a title or its own finish fails just as
        // a set piece that lacks one does.
        const bool setPiece = scene % 5 == 0;
        const platform::Material* sky = platform::RenderSettings::current().skybox.get();
        EXPECT_EQ(sky, race.skyMaterial.get()) << "the sky drawn moves with the level";
        EXPECT_EQ(*platform::AssetCache::instance().pathOf(sky) != "materials/sky.json", setPiece);
        EXPECT_EQ(platform::findFirstObjectOfType<TrackTint>() != nullptr, setPiece);
        EXPECT_EQ(!LevelTitle::Current().empty(), setPiece);
        EXPECT_EQ(templates[1]->node()->name() != "Chunk 01", setPiece) << "its own finish";
    }
}

}  // namespace
}  // namespace VantorGame::test
