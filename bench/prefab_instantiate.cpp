// Copying a prefab of 100 nodes, each with two components and one reference inside the prefab.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/asset_cache.h"
#include "platform/core/node.h"
#include "platform/core/node_walk.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"
#include "platform/data/prefab.h"
#include "platform/testing/harness.h"

namespace {

class Spin : public platform::Component {
public:
    float speed = 0;
    platform::Vec3 axis;
};

// The target is what makes this more than plain data to copy: it names another node of the same
// prefab.
class Link : public platform::Component {
public:
    platform::Ref<platform::Node> target;
    int weight = 0;
};

// Ten groups of nine leaves under one root: 100 nodes, each leaf linked to its group.
nlohmann::json hundredNodePrefab() {
    // The type and field names here must match those registered in BM_InstantiateHundredNodePrefab
    // letter for letter, as the JSON is tied to the C++ classes only by these strings.
    auto node = [](const std::string& name, const std::string& linkTo) {
        return nlohmann::json{
            {"name", name},
            {"components",
             {{{"type", "Bench.Spin"}, {"fields", {{"speed", 2.5}, {"axis", {0, 1, 0}}}}},
              {{"type", "Bench.Link"},
               {"fields", {{"target", {{"node", linkTo}}}, {"weight", 3}}}}}}};
    };
    nlohmann::json root = node("Root", ".");
    root["children"] = nlohmann::json::array();
    // Eleven groups of eight leaves; a change to either bound must keep the total at 100, or the
    // benchmark stops with an error.
    for (int g = 0; g < 11; ++g) {
        const std::string group = std::string("G").append(std::to_string(g));
        nlohmann::json groupNode = node(group, ".");
        groupNode["children"] = nlohmann::json::array();
        for (int leaf = 0; leaf < 8; ++leaf) {
            // Leaf names L0 to L7 repeat in each group, while the group names that the leaves link
            // to are unique.
            groupNode["children"].push_back(
                node(std::string("L").append(std::to_string(leaf)), group));
        }
        root["children"].push_back(std::move(groupNode));
    }
    return root;  // 1 + 11 * (1 + 8) = 100 nodes
}

// Counts the root along with its descendants, which the check for 100 relies on: without it this
// prefab would come to 99.
int countNodes(const platform::Node& root) {
    int count = 0;
    platform::walkTree(root, [&count](const platform::Node&) { ++count; });
    return count;
}

// Owns a temporary assets folder holding the one prefab, from construction until destruction.
class PrefabFolder {
public:
    PrefabFolder() {
        static std::atomic<int> counter{0};
        // The process id separates benchmarks running at the same time, and the counter separates
        // folders within one process: the first two of process 4321 end in 4321-0 and 4321-1.
        root_ = std::filesystem::temp_directory_path() / std::string("vantor-bench-")
                                                             .append(std::to_string(::getpid()))
                                                             .append("-")
                                                             .append(std::to_string(counter++));
        std::filesystem::create_directories(root_ / "prefabs");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anything loads the prefab.
        std::ofstream(root_ / "prefabs" / "hundred.json") << hundredNodePrefab().dump();
    }
    ~PrefabFolder() {
        // With an error code the removal reports failure instead of throwing out of the
        // destructor; a folder that cannot be removed is left behind.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // A copy would delete the same folder a second time, possibly while the other object still
    // uses it.
    PrefabFolder(const PrefabFolder&) = delete;
    PrefabFolder& operator=(const PrefabFolder&) = delete;
    [[nodiscard]] std::string path() const { return root_.string(); }

private:
    std::filesystem::path root_;
};

void BM_InstantiateHundredNodePrefab(benchmark::State& state) {
    auto& registry = platform::TypeRegistry::instance();
    registry.component<Spin>("Bench.Spin").field("speed", &Spin::speed).field("axis", &Spin::axis);
    registry.component<Link>("Bench.Link")
        .field("target", &Link::target)
        .field("weight", &Link::weight);
    // Declared before the harness, so it is destroyed after it and the files outlast the harness
    // that reads them.
    const PrefabFolder folder;
    platform::HarnessOptions options;
    options.assetsPath = folder.path();
    platform::Harness harness(options);
    platform::Scenes::create("Bench");
    const auto prefab =
        platform::AssetCache::instance().load<platform::Prefab>("prefabs/hundred.json");

    if (countNodes(*prefab->root()) != 100) {
        state.SkipWithError("the prefab does not have 100 nodes");
        return;
    }

    for (auto _ : state) {
        platform::Node* copy = prefab->instantiate();
        benchmark::DoNotOptimize(copy);
        // Each copy is destroyed with the clock stopped, so only instantiate is timed and copies
        // do not pile up in the scene from pass to pass.
        state.PauseTiming();
        platform::Object::destroyImmediate(copy);
        state.ResumeTiming();
    }
    state.counters["nodes"] = 100;
}
BENCHMARK(BM_InstantiateHundredNodePrefab)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
