// The reviewable form of scene and prefab files: what the formatter leaves out and keeps, the
// dump agreeing with it, and registered file defaults.

#include "platform/data/scene_format.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/scene.h"
#include "platform/data/scene_dump.h"
#include "platform/testing/harness.h"
#include "temp_assets.h"
#include "test_types.h"

namespace {

using namespace platform;
using namespace data_test;

// Its constructor leaves brightness at 0, but a file that leaves it out means 0.75.
class Lamp : public Component {
public:
    // The two values differ on purpose: only then can a test tell the file default from the value
    // the constructor leaves.
    float brightness = 0;
    int bulbs = 1;
};

// The name and tag matter: an instance that repeats them says nothing new, so the formatter can
// drop both.
const char* const kCoin = R"({"name": "Coin", "tag": "Pickup", "children": [{"name": "Mesh"}]})";

class SceneFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestTypes();
        // The third argument of field is the file default, used when a file leaves the field out.
        // "bulbs" gives none, so its default is the 1 that the constructor sets.
        TypeRegistry::instance()
            .component<Lamp>("Test.Lamp")
            .field("brightness", &Lamp::brightness, 0.75f)
            .field("bulbs", &Lamp::bulbs);
    }

    // Declared before harness_ because the harness options are taken from this folder, which has
    // to exist first.
    TempAssets assets_{{{"prefabs/coin.json", kCoin}}};
    Harness harness_{assets_.harnessOptions()};
};

TEST_F(SceneFormatTest, WritesAVerboseFileWithOnlyWhatDiffersFromDefaults) {
    // Holds keys out of order, arrays spread over lines and values spelled out at their defaults.
    // The long 0.30000001192092896 is the float nearest to 0.3 printed as a double, so it must
    // shrink to 0.3 without changing the stored value.
    const std::string verbose = R"({
 "nodes": [
  {
   "children": [],
   "scale": [
    1,
    1,
    1
   ],
   "position": [
    0,
    2.5,
    0
   ],
   "tag": "Untagged",
   "active": true,
   "layer": 0,
   "rotation": [0, 0, 0],
   "name": "World",
   "components": [
    {
     "enabled": true,
     "type": "Test.Probe",
     "fields": {
      "v3": [
       0.30000001192092896,
       0,
       0
      ],
      "ratio": 0,
      "tint": [1, 0, 0, 1],
      "flag": true,
      "target": {
       "node": "World"
      },
      "onHit": []
     }
    },
    {"type": "Test.Racer", "enabled": false, "fields": {"rival": null, "speed": 4}}
   ]
  },
  {"prefab": "prefabs/coin.json", "name": "Coin", "tag": "Pickup", "position": [1, 0, 0],
   "overrides": [{"fields": {"speed": 2}, "component": "Test.Mover", "node": "Mesh"}]}
 ]
})";
    // The instance loses "name" and "tag" because the prefab already says the same, but keeps its
    // position. The null "rival", the empty "onHit" and the zero "ratio" go as defaults, while
    // "enabled": false stays because true is the default. The opaque [1, 0, 0, 1] becomes
    // "#FF0000" with no alpha digits.
    const std::string expected = R"({
  "nodes": [
    {
      "name": "World",
      "position": [0, 2.5, 0],
      "components": [
        {
          "type": "Test.Probe",
          "fields": {"flag": true, "v3": [0.3, 0, 0], "tint": "#FF0000", "target": {"node": "World"}}
        },
        {"type": "Test.Racer", "enabled": false, "fields": {"speed": 4}}
      ]
    },
    {
      "prefab": "prefabs/coin.json",
      "position": [1, 0, 0],
      "overrides": [{"node": "Mesh", "component": "Test.Mover", "fields": {"speed": 2}}]
    }
  ]
}
)";
    // The override names a component the prefab's Mesh lacks, so give it one.
    assets_.write("prefabs/coin.json",
                  R"({"name": "Coin", "tag": "Pickup",
                      "children": [{"name": "Mesh", "components": [{"type": "Test.Mover"}]}]})");
    EXPECT_EQ(formatSceneFile(verbose, "scenes/verbose.json"), expected);
    EXPECT_EQ(formatSceneFile(expected, "scenes/verbose.json"), expected)
        << "a second pass changes nothing";
}

TEST_F(SceneFormatTest, ReadingThenDumpingASceneGivesTheSameText) {
    // Already in the formatter's own form, with no value at its default, so it must come back byte
    // for byte. Brightness 0 is written because the file default is 0.75, the tint keeps its alpha
    // of 80, and the null among "targets" stays because it holds a place in the list.
    const std::string text = R"({
  "nodes": [
    {
      "name": "World",
      "tag": "Respawn",
      "layer": 5,
      "active": false,
      "position": [1, 2, 3],
      "rotation": [0, 90, 0],
      "scale": [2, 2, 2],
      "children": [
        {
          "name": "Racer",
          "components": [
            {
              "type": "Test.Racer",
              "fields": {"speed": 40, "rival": {"node": "World/Racer", "component": "Test.Racer"}}
            }
          ]
        }
      ]
    },
    {
      "name": "Probe",
      "components": [
        {
          "type": "Test.Probe",
          "enabled": false,
          "fields": {
            "count": -7,
            "ratio": 0.1,
            "lane": "Right",
            "v2": [1, 2],
            "turn": [0, 45, 0],
            "tint": "#FF000080",
            "targets": [{"node": "World"}, null, {"prefab": "prefabs/coin.json"}],
            "tuning": {"gain": 2.5, "marker": {"node": "Probe"}},
            "spawn": "prefabs/coin.json"
          }
        },
        {"type": "Test.Lamp", "fields": {"brightness": 0}}
      ]
    }
  ]
}
)";
    Scene* scene = harness_.loadSceneText(text);
    ASSERT_NE(scene, nullptr) << harness_.log().lines().back().text;
    // The dump is made from the live nodes and the formatter's output from the text alone.
    // Comparing both with the same string is what shows that the two writers agree.
    EXPECT_EQ(dumpScene(*scene), text);
    EXPECT_EQ(formatSceneFile(text, "scenes/round.json"), text);
}

TEST_F(SceneFormatTest, RegisteredFileDefaultIsReadWhenLeftOutAndLeftOutOfTheDump) {
    Scene* scene = harness_.loadSceneText(
        R"({"nodes": [{"name": "A", "components": [{"type": "Test.Lamp"}]}]})");
    ASSERT_NE(scene, nullptr);
    auto* lamp = scene->findPath("A")->getComponent<Lamp>();
    // The component gives no fields at all, so 0.75 can come only from the registered default, not
    // from the constructor's 0.
    EXPECT_EQ(lamp->brightness, 0.75f);
    EXPECT_EQ(dumpScene(*scene).find("brightness"), std::string::npos);
    lamp->brightness = 0;  // the constructor's value differs from the file default: written
    EXPECT_NE(dumpScene(*scene).find(R"("brightness": 0)"), std::string::npos) << dumpScene(*scene);
}

TEST_F(SceneFormatTest, RefusesAMalformedFileWithTheReadersMessage) {
    // Turns the exception into a string to compare. A file that is wrongly accepted gives "no
    // error", which matches none of the expectations below.
    const auto messageOf = [](const std::string& text) {
        try {
            (void)formatSceneFile(text, "scenes/bad.json");
        } catch (const DataError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // The path leads from the root to the faulty value, with list positions counted from 0.
    EXPECT_EQ(
        messageOf(
            R"({"nodes": [{"name": "A", "components": [{"type": "Test.Probe", "fields": {"ratio": "x"}}]}]})"),
        "scenes/bad.json: at /nodes/0/components/0/fields/ratio: expected a number");
    // An unknown key is refused rather than skipped, and the path must go down through the child
    // that holds it.
    EXPECT_NE(messageOf(R"({"nodes": [{"name": "A", "children": [{"name": "B", "extra": 1}]}]})")
                  .find("/nodes/0/children/0/extra"),
              std::string::npos);
    // The text ends inside an open list, so there is no path to report; only the file's name is
    // required.
    EXPECT_NE(messageOf("{\"nodes\": [").find("scenes/bad.json"), std::string::npos);
}

}  // namespace
