/*
 * Reads scenes from JSON and checks the values that arrive in nodes and components, then dumps a
 * scene and reads the dump back. One large text covers the field kinds and serves both of these
 * tests. The remaining tests feed in wrong values and broken documents, which must be refused
 * whole with a message naming the source and the place. Text loaded through the harness reports
 * failure as a null scene and a log entry, while the reader used directly throws DataError.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/data/json_scene_reader.h"
#include "platform/data/scene_dump.h"
#include "platform/testing/harness.h"
#include "temp_assets.h"
#include "test_types.h"

namespace {

using namespace platform;
using namespace data_test;

const char* const kCoin = R"({"name": "Coin", "children": [{"name": "Mesh"}]})";

// Several values are written in a less usual form on purpose. The camera's rotation has four
// numbers, a quaternion for 90 degrees about Y, where World gives Euler angles. The rival asks for
// Test.Mover on a node that has only Test.Racer, and other names no component at all. The null in
// targets must keep its place in the list.
const char* const kEveryKind = R"({"nodes": [
  {"name": "World", "tag": "Respawn", "layer": 5, "position": [1, 2, 3], "rotation": [0, 90, 0],
   "scale": [2, 2, 2],
   "children": [
     {"name": "Camera", "active": false, "rotation": [0, 0.7071068, 0, 0.7071068]},
     {"name": "Racer", "position": [1, 0, 0],
      "components": [{"type": "Test.Racer",
                      "fields": {"speed": 40, "rival": {"node": "World/Racer", "component": "Test.Mover"}}}]}
   ]},
  {"name": "Probe", "components": [{"type": "Test.Probe", "enabled": false, "fields": {
     "flag": true, "count": -7, "small": 255, "ratio": 0.5, "precise": 0.125, "label": "hi",
     "lane": "Right", "fallback": -1, "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4],
     "turn": [0, 90, 0], "tint": "#FF000080",
     "target": {"node": "World/Camera"},
     "other": {"node": "World/Racer"},
     "targets": [{"node": "World"}, null, {"prefab": "prefabs/coin.json"}],
     "tuning": {"gain": 2.5, "marker": {"node": "Probe"}},
     "spawn": "prefabs/coin.json"}}]}
]})";

class SceneReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestTypes();
        // A static counter, so it must be reset before each test counts from 0.
        Probe::awakes = 0;
    }

    // Every scene the application holds is empty, and no component was created live.
    void expectNothingBuilt() {
        // The persistent scene is included, so nodes left there by a failed load are noticed as
        // well.
        for (Scene* scene : Scenes::loadedWithPersistent()) EXPECT_TRUE(scene->rootNodes().empty());
        EXPECT_EQ(Probe::awakes, 0);
    }

    TempAssets assets_{{{"prefabs/coin.json", kCoin}}};
    // Takes its options from assets_, so the order of these two members matters.
    Harness harness_{assets_.harnessOptions()};
};

TEST_F(SceneReaderTest, BuildsNodesTransformsAndEveryFieldKind) {
    Scene* scene = harness_.loadSceneText(kEveryKind);
    ASSERT_NE(scene, nullptr) << harness_.log().lines().back().text;
    ASSERT_EQ(scene->rootNodes().size(), 2u);

    Node* world = scene->findPath("World");
    EXPECT_EQ(world->tag(), "Respawn");
    EXPECT_EQ(world->layer(), 5);
    Node* camera = scene->findPath("World/Camera");
    EXPECT_FALSE(camera->activeSelf());
    // Compared by angle, because the file gave a rounded quaternion and exact equality would fail.
    EXPECT_NEAR(angleBetween(camera->localRotation(), Quat::euler(0, 90, 0)), 0, 1e-3);
    // (1, 0, 0) scaled by 2, turned 90 degrees about Y (+X goes to -Z), moved by (1, 2, 3).
    Node* racerNode = scene->findPath("World/Racer");
    // Step by step, (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2), then (1, 2, 1); z is 3 - 2.
    EXPECT_NEAR(racerNode->position().x, 1, 1e-4);
    EXPECT_NEAR(racerNode->position().y, 2, 1e-4);
    EXPECT_NEAR(racerNode->position().z, 1, 1e-4);

    auto* racer = racerNode->getComponent<Racer>();
    EXPECT_EQ(racer->speed, 40);
    // The reference asked for Test.Mover and found the Racer, here the same component that holds
    // the field.
    EXPECT_EQ(racer->rival.get(), racer);

    auto* probe = scene->findPath("Probe")->getComponent<Probe>();
    EXPECT_FALSE(probe->enabled());
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, -7);
    // The largest value the field takes; 256 is among the refused cases below.
    EXPECT_EQ(probe->small, 255);
    EXPECT_EQ(probe->ratio, 0.5f);
    EXPECT_EQ(probe->precise, 0.125);
    EXPECT_EQ(probe->label, "hi");
    EXPECT_EQ(probe->lane, Lane::Right);
    // The file gives this enum field as the number -1 instead of a name.
    EXPECT_EQ(probe->fallback, Lane::Left);
    EXPECT_EQ(probe->v2, (Vec2{1, 2}));
    EXPECT_EQ(probe->v3, (Vec3{1, 2, 3}));
    EXPECT_EQ(probe->v4, (Vec4{1, 2, 3, 4}));
    EXPECT_NEAR(angleBetween(probe->turn, Quat::euler(0, 90, 0)), 0, 0.1);  // degrees
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(probe->tint.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(probe->target.get(), camera);
    // Without a component key, the field's own type decides which component of the node is meant.
    EXPECT_EQ(probe->other.get(), racer);
    // The cache returns the prefab that reading the scene already loaded, so the pointers below
    // can be compared.
    const auto coin = AssetCache::instance().load<Prefab>("prefabs/coin.json");
    ASSERT_EQ(probe->targets.size(), 3u);
    EXPECT_EQ(probe->targets[0].get(), world);
    EXPECT_EQ(probe->targets[1].get(), nullptr);
    EXPECT_EQ(probe->targets[2].get(), coin->root());
    EXPECT_EQ(probe->tuning.gain, 2.5f);
    // References inside a nested struct are resolved too, here back to the probe's own node.
    EXPECT_EQ(probe->tuning.marker.get(), probe->node());
    EXPECT_EQ(probe->spawn, coin);
    EXPECT_EQ(Probe::awakes, 1);  // creation ran once the scene went live
}

TEST_F(SceneReaderTest, DumpReadsBackToTheSameValues) {
    Scene* first = harness_.loadSceneText(kEveryKind, "First");
    ASSERT_NE(first, nullptr);
    const std::string dump = dumpScene(*first);
    Scene* second = harness_.loadSceneText(dump, "Second");
    ASSERT_NE(second, nullptr) << harness_.log().lines().back().text;
    // Dump is compared with dump, not with the input, since the input uses forms the dump need not
    // repeat, such as the camera's quaternion.
    EXPECT_EQ(dumpScene(*second), dump);

    auto* probe = second->findPath("Probe")->getComponent<Probe>();
    // The reference has to lead to a node of the second scene; one kept from the first would have
    // the same path but be another node.
    EXPECT_EQ(probe->target.get(), second->findPath("World/Camera"));
    // A prefab reference, by contrast, leads to the one shared template in both scenes.
    EXPECT_EQ(probe->targets[2].get(),
              AssetCache::instance().load<Prefab>("prefabs/coin.json")->root());
    EXPECT_EQ(probe->lane, Lane::Right);
}

// One bad node and the message it must cause.
struct Malformed {
    const char* node;     // the second node of a scene whose first node is fine
    const char* message;  // expected in the error, after "TestScene: at "
};

TEST_F(SceneReaderTest, RefusesMalformedScenesWholeAndNamesFileAndPath) {
    // Each case has a single fault, and the path in the message must reach the exact key. List
    // positions count null entries, so the bad reference after a null is targets/1. The case with
    // other pointing at "Good" fails because that node has a Test.Probe but no component of the
    // field's type. Misspelled keys such as "postion" are refused instead of ignored.
    const std::vector<Malformed> cases = {
        {R"({"name": "B", "components": [{"type": "Test.Probe", "fields": {"ratio": "fast"}}]})",
         "/nodes/1/components/0/fields/ratio: expected a number"},
        {R"({"name": "B", "components": [{"type": "Test.Probe", "fields": {"small": 256}}]})",
         "/nodes/1/components/0/fields/small: expected an integer from 0 to 255"},
        {R"({"name": "B", "components": [{"type": "Test.Probe", "fields": {"lane": "Up"}}]})",
         "/nodes/1/components/0/fields/lane: expected one of Test.Lane (Left, Middle, Right)"},
        {R"({"name": "B", "components": [{"type": "Test.Probe", "fields": {"tuning": {"gian": 1}}}]})",
         "/nodes/1/components/0/fields/tuning/gian: expected a field of Test.Tuning"},
        {R"({"name": "B", "components": [{"type": "Test.Probe", "fields": {"speeed": 1}}]})",
         "/nodes/1/components/0/fields/speeed: expected a field of Test.Probe (no field named "
         "speeed)"},
        {R"({"name": "B", "components": [{"type": "Test.Nope"}]})",
         "/nodes/1/components/0/type: expected a registered component type (no component type "
         "named Test.Nope)"},
        {R"({"name": "B", "components": [{"type": "Test.Probe", "enable": true}]})",
         "/nodes/1/components/0/enable: expected a key of a component"},
        {R"({"name": "B", "children": [{"name": "C", "components": [{"type": "Test.Probe",
             "fields": {"targets": [null, {"node": "Good/Nobody"}]}}]}]})",
         "/nodes/1/children/0/components/0/fields/targets/1: expected a node at \"Good/Nobody\""},
        {R"({"name": "B", "components": [{"type": "Test.Probe", "fields": {"other": {"node": "Good"}}}]})",
         "/nodes/1/components/0/fields/other: expected a component of the field's type on "
         "\"Good\""},
        {R"({"name": "B", "components": [{"type": "Test.Probe",
             "fields": {"other": {"node": "Good", "component": "Test.Missing"}}}]})",
         "/nodes/1/components/0/fields/other/component: expected a registered component type"},
        {R"({"name": "B", "components": [{"type": "Test.Probe", "fields": {"target": {"nod": "Good"}}}]})",
         "/nodes/1/components/0/fields/target: expected null or a reference"},
        {R"({"tag": "Player"})", "/nodes/1: expected a node with a \"name\""},
        {R"({"name": "B", "layer": 40})", "/nodes/1/layer: expected a layer from 0 to 31"},
        {R"({"name": "B", "postion": [0, 0, 0]})", "/nodes/1/postion: expected a key of a node"},
        {R"({"name": "B", "rotation": [0, 90]})", "/nodes/1/rotation: expected Euler angles"},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.node);
        // Otherwise an error left by an earlier case could satisfy the check below.
        harness_.log().clear();
        // The good node carries a probe and a child, so a partly built scene would show both in
        // the root nodes and in the awake count.
        const std::string text = std::string(R"({"nodes": [{"name": "Good", "components": [)") +
                                 R"({"type": "Test.Probe"}], "children": [{"name": "Kid"}]}, )" +
                                 c.node + "]}";
        EXPECT_EQ(harness_.loadSceneText(text), nullptr);
        EXPECT_TRUE(harness_.log().containsError(std::string("TestScene: at ") + c.message))
            << (harness_.log().lines().empty() ? "" : harness_.log().lines().back().text);
        expectNothingBuilt();
    }
}

TEST_F(SceneReaderTest, RefusesBadDocumentsWithLineAndColumn) {
    // The error lies in the third line: two spaces, the brace, "name" in columns 4 to 9, the colon
    // in 10, a space, and the stray comma in column 12.
    assets_.write("scenes/broken.json",
                  "{\"nodes\": [\n  {\"name\": \"A\"},\n  {\"name\": ,}\n]}\n");
    assets_.write("scenes/list.json", "[]");
    JsonSceneReader reader(assets_.path());
    EXPECT_TRUE(reader.exists("broken"));
    EXPECT_FALSE(reader.exists("absent"));
    // The file broken.json does exist, so the refusal is due to the ".." in the name.
    EXPECT_FALSE(reader.exists("../scenes/broken"));
    try {
        (void)reader.parse("broken");
        // FAIL records the failure and returns from the test without throwing, so the catch below
        // does not swallow it.
        FAIL() << "a syntax error was accepted";
    } catch (const DataError& e) {
        EXPECT_NE(
            std::string(e.what()).find("scenes/broken.json: syntax error at line 3, column 12"),
            std::string::npos)
            << e.what();
    }
    EXPECT_THROW((void)reader.parse("absent"), DataError);
    // The text is correct JSON, but 1e999 is far beyond the largest double, about 1.8e308. It must
    // be refused, not read as infinity.
    assets_.write("scenes/huge.json", R"({"nodes": [{"name": "A", "position": [1e999, 0, 0]}]})");
    try {
        (void)reader.parse("huge");
        FAIL() << "a number beyond a double was accepted";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("scenes/huge.json: "), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("number overflow"), std::string::npos) << e.what();
    }

    EXPECT_EQ(harness_.loadSceneText("[]"), nullptr);
    // The fault is in the document as a whole, so the path is just "/".
    EXPECT_TRUE(harness_.log().containsError("TestScene: at /: expected a scene object"));
    // The empty node list is fine by itself; the unknown key alone causes the refusal.
    EXPECT_EQ(harness_.loadSceneText(R"({"nodes": [], "extra": 1})"), nullptr);
    EXPECT_TRUE(harness_.log().containsError("TestScene: at /extra: expected a key of a scene"));
    expectNothingBuilt();
}

}  // namespace
