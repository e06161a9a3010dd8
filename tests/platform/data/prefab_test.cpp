/*
 * Reads prefabs from temporary asset files, copies them and places them in scenes, then checks
 * where each reference ends up. References inside a prefab must follow the copy, while references
 * to another prefab keep pointing at its shared template. Scene instances add their own node keys
 * and overrides, which must not reach the template or other instances. The last test feeds in bad
 * prefabs and overrides and expects the whole scene to be refused, with an error that names both
 * the scene position and the prefab's fault.
 */
#include "platform/data/prefab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/asset_cache.h"
#include "platform/core/scene.h"
#include "platform/testing/harness.h"
#include "temp_assets.h"
#include "test_types.h"

namespace {

using namespace platform;
using namespace data_test;

// A coin whose probe points inside the coin, and a spawner that points at the coin's template.
const char* const kCoin = R"({"name": "Coin", "components": [{"type": "Test.Probe", "fields": {
    "target": {"node": "Mesh"}, "targets": [{"node": "."}, {"node": "Mesh/Glow"}],
    "other": {"node": "Mesh", "component": "Test.Mover"}}}],
  "children": [{"name": "Mesh", "position": [0, 1, 0],
                "components": [{"type": "Test.Mover", "fields": {"speed": 1}}],
                "children": [{"name": "Glow"}]}]})";
// The coin occurs here in two ways: as a child, which becomes a nested copy, and as a reference in
// targets and spawn, which stays with the coin's template.
const char* const kSpawner = R"({"name": "Spawner", "children": [{"prefab": "prefabs/coin.json"}],
  "components": [{"type": "Test.Probe", "fields": {
    "targets": [{"prefab": "prefabs/coin.json"}], "spawn": "prefabs/coin.json"}}]})";

class PrefabTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestTypes();
        // The counter is static and carries over between tests, so each starts it from 0.
        Probe::awakes = 0;
    }

    // loop includes itself directly, a and b include each other, and selfref closes its circle
    // through a field reference instead of a child. damaged breaks off in its second line, and
    // unknown names a type that is not registered.
    TempAssets assets_{{
        {"prefabs/coin.json", kCoin},
        {"prefabs/spawner.json", kSpawner},
        {"prefabs/loop.json", R"({"name": "Loop", "children": [{"prefab": "prefabs/loop.json"}]})"},
        {"prefabs/a.json", R"({"name": "A", "children": [{"prefab": "prefabs/b.json"}]})"},
        {"prefabs/b.json", R"({"name": "B", "children": [{"prefab": "prefabs/a.json"}]})"},
        {"prefabs/selfref.json", R"({"name": "S", "components": [{"type": "Test.Probe",
            "fields": {"target": {"prefab": "prefabs/selfref.json"}}}]})"},
        {"prefabs/damaged.json", "{\"name\": \"D\",\n \"children\": [}"},
        {"prefabs/unknown.json", R"({"name": "U", "components": [{"type": "Test.Nope"}]})"},
    }};
    // Needs the options of assets_, so it must stay declared after it.
    Harness harness_{assets_.harnessOptions()};
};

TEST_F(PrefabTest, CopiesPointIntoThemselvesAndOutwardReferencesStay) {
    const auto coin = AssetCache::instance().load<Prefab>("prefabs/coin.json");
    EXPECT_EQ(Probe::awakes, 0);  // a template is never live
    EXPECT_EQ(coin->root()->scene(), nullptr);

    Node* copy = coin->instantiate(Vec3{5, 0, 0}, Quat::identity());
    EXPECT_EQ(Probe::awakes, 1);
    EXPECT_EQ(copy->position(), (Vec3{5, 0, 0}));
    auto* probe = copy->getComponent<Probe>();
    Node* mesh = copy->find("Mesh");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(probe->target.get(), mesh);
    // Component references are moved to the copy just as node references are.
    EXPECT_EQ(probe->other.get(), mesh->getComponent<Mover>());
    ASSERT_EQ(probe->targets.size(), 2u);
    EXPECT_EQ(probe->targets[0].get(), copy);
    EXPECT_EQ(probe->targets[1].get(), copy->find("Mesh/Glow"));
    // Making a copy must leave the template's own references inside the template.
    EXPECT_EQ(coin->root()->getComponent<Probe>()->target.get(), coin->root()->find("Mesh"));

    const auto spawner = AssetCache::instance().load<Prefab>("prefabs/spawner.json");
    Node* spawned = spawner->instantiate();
    auto* spawnerProbe = spawned->getComponent<Probe>();
    // A reference by prefab path means the template's root, and instantiating the spawner does not
    // redirect it to the nested coin.
    EXPECT_EQ(spawnerProbe->targets[0].get(), coin->root());
    // Both come from the asset cache, so the field holds the very prefab loaded above.
    EXPECT_EQ(spawnerProbe->spawn, coin);
    // The nested coin's own references point into the nested copy.
    Node* nested = spawned->find("Coin");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->getComponent<Probe>()->target.get(), nested->find("Mesh"));
}

TEST_F(PrefabTest, SceneInstancesTakeNodeKeysAndOverrides) {
    // The raw string needs its own delimiter: the name "Coin (3)" contains a closing parenthesis
    // followed by a quote, which would end a plain one. Override node paths start at the instance
    // root, with "." for the root itself, while references inside the fields are scene paths such
    // as "Coin (3)/Mesh/Glow".
    Scene* scene = harness_.loadSceneText(R"json({"nodes": [
      {"name": "Player"},
      {"prefab": "prefabs/coin.json", "name": "Coin (3)", "position": [10, 0, 2], "active": true,
       "overrides": [
         {"node": "Mesh", "component": "Test.Mover", "fields": {"speed": 5}},
         {"node": ".", "component": "Test.Probe", "enabled": false,
          "fields": {"target": {"node": "Player"}, "targets": [{"node": "Coin (3)/Mesh/Glow"}]}},
         {"node": "Mesh/Glow", "active": false}]},
      {"prefab": "prefabs/coin.json"}]})json");
    ASSERT_NE(scene, nullptr) << harness_.log().lines().back().text;

    // The name key replaces the prefab root's name, and scene paths use the new one.
    Node* first = scene->findPath("Coin (3)");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->localPosition(), (Vec3{10, 0, 2}));
    EXPECT_EQ(first->find("Mesh")->getComponent<Mover>()->speed, 5);
    auto* probe = first->getComponent<Probe>();
    EXPECT_FALSE(probe->enabled());
    EXPECT_EQ(probe->target.get(), scene->findPath("Player"));
    // An overridden list replaces the prefab's list whole: two entries become the one given, with
    // nothing merged.
    ASSERT_EQ(probe->targets.size(), 1u);
    EXPECT_EQ(probe->targets[0].get(), first->find("Mesh/Glow"));
    // Only the fields named in an override change, so this one still points into the instance.
    EXPECT_EQ(probe->other.get(), first->find("Mesh")->getComponent<Mover>());
    EXPECT_FALSE(first->find("Mesh/Glow")->activeSelf());

    // The second instance and the template keep the prefab's own values.
    Node* second = scene->rootNodes()[2];
    // The third node gives no name and so takes the prefab's.
    EXPECT_EQ(second->name(), "Coin");
    EXPECT_EQ(second->find("Mesh")->getComponent<Mover>()->speed, 1);
    EXPECT_EQ(second->getComponent<Probe>()->target.get(), second->find("Mesh"));
    const auto coin = AssetCache::instance().load<Prefab>("prefabs/coin.json");
    EXPECT_EQ(coin->root()->find("Mesh")->getComponent<Mover>()->speed, 1);
    EXPECT_TRUE(coin->root()->find("Mesh/Glow")->activeSelf());
}

// One bad instance node with the pieces its error must contain.
struct Refused {
    const char* instance;
    std::vector<std::string> message;  // parts expected in the error
};

TEST_F(PrefabTest, RefusesBadPrefabsAndOverridesNamingSceneAndPrefab) {
    // The cases run from faults in the prefab file (circles, missing, damaged, unknown type, path
    // outside the assets) to faults in the instance itself. Circles are reported as the full
    // chain, as in a -> b -> a. In the case with two overrides of targets each is valid alone; the
    // second is refused for repeating the field, so the path ends in overrides/1.
    const std::vector<Refused> cases = {
        {R"({"prefab": "prefabs/loop.json"})",
         {"TestScene: at /nodes/1/prefab",
          "prefabs/loop.json: the prefab includes itself "
          "(prefabs/loop.json -> prefabs/loop.json)"}},
        {R"({"prefab": "prefabs/a.json"})",
         {"TestScene: at /nodes/1/prefab", "(prefabs/a.json -> prefabs/b.json -> prefabs/a.json)"}},
        {R"({"prefab": "prefabs/selfref.json"})",
         {"prefabs/selfref.json: at /components/0/fields/target",
          "(prefabs/selfref.json -> prefabs/selfref.json)"}},
        {R"({"prefab": "prefabs/missing.json"})",
         {"TestScene: at /nodes/1/prefab: expected a loadable prefab prefabs/missing.json",
          "prefabs/missing.json: cannot open"}},
        {R"({"prefab": "prefabs/damaged.json"})",
         {"TestScene: at /nodes/1/prefab", "prefabs/damaged.json: syntax error at line 2"}},
        {R"({"prefab": "prefabs/unknown.json"})",
         {"TestScene: at /nodes/1/prefab", "prefabs/unknown.json: at /components/0/type"}},
        {R"({"prefab": "../outside.json"})",
         {"TestScene: at /nodes/1/prefab", "not a file name inside the assets folder"}},
        {R"({"prefab": "prefabs/coin.json", "children": []})",
         {"TestScene: at /nodes/1/children: expected a key of a prefab instance"}},
        {R"({"prefab": "prefabs/coin.json", "overrides": [{"node": "Nope", "active": false}]})",
         {"TestScene: at /nodes/1/overrides/0/node: expected a node of the prefab instance at "
          "\"Nope\""}},
        {R"({"prefab": "prefabs/coin.json", "overrides": [{"node": "Mesh", "component": "Test.Probe"}]})",
         {"TestScene: at /nodes/1/overrides/0/component: expected a component Test.Probe on "
          "\"Mesh\""}},
        {R"({"prefab": "prefabs/coin.json", "overrides": [
             {"node": ".", "component": "Test.Probe", "fields": {"targets": [{"node": "Good"}]}},
             {"node": ".", "component": "Test.Probe", "fields": {"targets": []}}]})",
         {"TestScene: at /nodes/1/overrides/1/fields/targets: expected each field overridden "
          "once"}},
        {R"({"prefab": "prefabs/coin.json", "overrides": [
             {"node": "Mesh", "component": "Test.Mover", "fields": {"speed": "fast"}}]})",
         {"TestScene: at /nodes/1/overrides/0/fields/speed: expected a number"}},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.instance);
        // Messages of the previous case must not be taken for this one's.
        harness_.log().clear();
        // A valid node comes first, so the bad one sits at /nodes/1 and a scene built halfway
        // would leave "Good" behind.
        const std::string text =
            std::string(R"({"nodes": [{"name": "Good"}, )") + c.instance + "]}";
        EXPECT_EQ(harness_.loadSceneText(text), nullptr);
        // The error is expected in the last line. The empty check matters because back() on an
        // empty list is undefined.
        const std::string error =
            harness_.log().lines().empty() ? "" : harness_.log().lines().back().text;
        // The pieces are searched one by one because the error carries the scene position as well
        // as the prefab's own message.
        for (const std::string& part : c.message) {
            EXPECT_NE(error.find(part), std::string::npos) << error;
        }
        for (Scene* scene : Scenes::loadedWithPersistent()) EXPECT_TRUE(scene->rootNodes().empty());
    }
    // Checked once after all cases, so not one of them may have brought a probe to life.
    EXPECT_EQ(Probe::awakes, 0);
    // A refused load leaves nothing behind that stops the next one.
    EXPECT_NE(harness_.loadSceneText(R"({"nodes": [{"prefab": "prefabs/coin.json"}]})"), nullptr);
}

}  // namespace
