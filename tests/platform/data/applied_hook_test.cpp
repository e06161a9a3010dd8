// The hook a type registers to take in its fields once they are set: after a scene or prefab
// is read (references resolved), after a copy, and after a prefab instance's overrides.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/data/prefab.h"
#include "platform/testing/harness.h"
#include "temp_assets.h"
#include "test_types.h"

namespace {

using namespace platform;
using namespace data_test;

// Hooks and awake write to the same list, so the tests can check their order as well as their
// number.
std::vector<std::string> journal;

// What a hook sees: its own fields and its base's, references already resolved.
class Base : public Component {
public:
    int level = 0;
    void baseApplied() { journal.push_back("base " + std::to_string(level)); }
};
class Gauge : public Base {
public:
    float reading = 0;
    Ref<Node> target;
    void awake() override { journal.push_back("awake"); }
    void applied() {
        // The cast drops the decimals that to_string would print for a float. The target's name
        // appears only if the reference was resolved before the hook ran.
        journal.push_back("gauge " + std::to_string(static_cast<int>(reading)) + " " +
                          (target ? target->name() : "none"));
    }
};

class AppliedHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        registerTestTypes();
        auto& r = TypeRegistry::instance();
        // Base is registered before Gauge, which names it as its base. Each registers its own
        // hook, and both run for a Gauge, the base's first.
        r.component<Base>("Test.Base").field("level", &Base::level).applied(&Base::baseApplied);
        r.component<Gauge, Base>("Test.Gauge")
            .field("reading", &Gauge::reading)
            .field("target", &Gauge::target)
            .applied(&Gauge::applied);
    }

    // Has to be declared before the harness, whose initialiser asks it for options; members are
    // built in the order of their declaration.
    TempAssets assets_{
        {{"prefabs/gauge.json",
          R"({"name": "G", "components": [{"type": "Test.Gauge", "fields": {"reading": 1}}]})"}}};
    Harness harness_{assets_.harnessOptions()};
};

TEST_F(AppliedHookTest, RunsOnceAfterALoadWithReferencesResolvedBeforeCreation) {
    // A refers to B, which comes later in the file, so the hook can print "gauge 7 B" only if it
    // waits until both nodes have been read. The level of 2 belongs to the base and is already set
    // when the base's hook runs.
    Scene* scene = harness_.loadSceneText(R"({"nodes": [
      {"name": "A", "components": [{"type": "Test.Gauge", "fields": {"level": 2, "reading": 7, "target": {"node": "B"}}}]},
      {"name": "B"}]})");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"base 2", "gauge 7 B", "awake"}));
}

TEST_F(AppliedHookTest, RunsForACopyAndAgainAfterAnInstancesOverrides) {
    const auto prefab = AssetCache::instance().load<Prefab>("prefabs/gauge.json");
    // Loading the prefab builds a template whose hooks run, but it is not awakened. The file gives
    // no level, so the base reports its default of 0.
    EXPECT_EQ(journal, (std::vector<std::string>{"base 0", "gauge 1 none"})) << "the template";
    journal.clear();
    Scenes::create("S");
    // The copy runs both hooks again and, being a live node, then wakes.
    prefab->instantiate();
    EXPECT_EQ(journal, (std::vector<std::string>{"base 0", "gauge 1 none", "awake"}));
    journal.clear();

    ASSERT_NE(harness_.loadSceneText(R"({"nodes": [{"prefab": "prefabs/gauge.json",
      "overrides": [{"node": ".", "component": "Test.Gauge", "fields": {"reading": 9}}]}]})"),
              nullptr);
    // The prefab is already cached, so no template entries appear. The instance is first copied
    // with a reading of 1, then the override sets 9 and both hooks run a second time; awake comes
    // once, after the final values are in.
    EXPECT_EQ(journal, (std::vector<std::string>{"base 0", "gauge 1 none", "base 0", "gauge 9 none",
                                                 "awake"}));
}

TEST_F(AppliedHookTest, AnErrorInTheHookIsLoggedAndTheLoadGoesOn) {
    struct Faulty : Component {
        void fail() { throw std::runtime_error("bad reading"); }
    };
    TypeRegistry::instance().component<Faulty>("Test.Faulty").applied(&Faulty::fail);
    // The exception must not leave the load: the scene is still returned, and the log names the
    // type along with the exception's text.
    Scene* scene = harness_.loadSceneText(
        R"({"nodes": [{"name": "A", "components": [{"type": "Test.Faulty"}]}]})");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(harness_.log().containsError("Error in applied of Test.Faulty: bad reading"));
}

}  // namespace
