// Feeds arbitrary bytes to the scene and prefab reader: an input that starts with "P" is a
// prefab file (the rest) that a scene instances, any other input is a scene. A refusal is a
// DataError and leaves the scene empty; any other error, a crash or a refused scene with
// nodes in it is a finding. The inputs use a few component and record types with a field of
// every kind the reader knows.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/asset_cache.h"
#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"
#include "platform/data/action_list.h"
#include "platform/data/data_assets.h"
#include "platform/data/json_scene_reader.h"

namespace {

enum class Mood { Calm, Angry };

struct Stats {
    int level = 0;
    float speed = 0;
    std::vector<std::string> tags;
};

class Probe : public platform::Component {
public:
    int count = 0;
    std::uint8_t small = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    std::optional<std::string> note;
    platform::Vec3 at;
    platform::Quat turn;
    platform::Color tint;
    Mood mood = Mood::Calm;
    std::vector<float> weights;
    Stats stats;
    std::vector<Stats> history;
    platform::Ref<platform::Node> target;
    platform::Ref<Probe> peer;
    platform::ActionList onHit;

    void Ping() { ++count; }
    void Set(int value) { count = value; }
};

class Child : public Probe {
public:
    std::vector<platform::Ref<platform::Node>> others;
};

void registerProbeTypes() {
    platform::TypeRegistry& registry = platform::TypeRegistry::instance();
    registry.enumeration<Mood>("Fuzz.Mood", {{"Calm", 0}, {"Angry", 1}});
    registry.record<Stats>("Fuzz.Stats")
        .field("level", &Stats::level)
        .field("speed", &Stats::speed)
        .field("tags", &Stats::tags);
    registry.component<Probe>("Fuzz.Probe")
        .field("count", &Probe::count)
        .field("small", &Probe::small)
        .field("speed", &Probe::speed)
        .field("flag", &Probe::flag)
        .field("label", &Probe::label)
        .field("note", &Probe::note)
        .field("at", &Probe::at)
        .field("turn", &Probe::turn)
        .field("tint", &Probe::tint)
        .field("mood", &Probe::mood)
        .field("weights", &Probe::weights)
        .field("stats", &Probe::stats)
        .field("history", &Probe::history)
        .field("target", &Probe::target)
        .field("peer", &Probe::peer)
        .field("onHit", &Probe::onHit)
        .operation("Ping", &Probe::Ping)
        .operation("Set", &Probe::Set);
    registry.component<Child, Probe>("Fuzz.Child").field("others", &Child::others);
}

struct World {
    std::filesystem::path assets;
    platform::Application* app;
    platform::JsonSceneReader* reader;
};

// Built once and never torn down: the fuzzer ends the process without running destructors in
// a useful order.
World& world() {
    static World w = [] {
        const auto assets = std::filesystem::temp_directory_path() /
                            ("vantor-scene-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(assets / "prefabs");
        platform::ApplicationConfig config;
        config.assetsPath = assets.string();
        auto* app = new platform::Application(std::move(config));
        platform::registerDataAssets(assets.string());
        registerProbeTypes();
        return World{assets, app, new platform::JsonSceneReader(assets.string())};
    }();
    return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    const bool asPrefab = size > 0 && data[0] == 'P';
    std::string text(reinterpret_cast<const char*>(data), size);
    if (asPrefab) {
        std::ofstream(w.assets / "prefabs" / "fuzz.json", std::ios::binary) << text.substr(1);
        text = R"({"nodes": [{"prefab": "prefabs/fuzz.json", "name": "P"},
                   {"name": "Q", "components": [{"type": "Fuzz.Probe", "fields":
                    {"target": {"node": "P"}}}]}]})";
    }
    platform::Scene* scene = platform::Scenes::create("Fuzz");
    try {
        w.reader->build(w.reader->parseText(text, "fuzz"), *scene);
    } catch (const platform::DataError&) {
        if (!scene->rootNodes().empty()) std::abort();
    }
    platform::Scenes::unloadAsync(scene);
    w.app->step();
    platform::AssetCache::instance().clear();
    return 0;
}
