// dump-scene: rewrites scene and prefab files in the reviewable form
// (platform/data/scene_format.h).
//
//   dump-scene FILE...          rewrite each file in place
//   dump-scene --check FILE...  change nothing; list the files not in that form (exit 1)
//
// Prefab paths inside the files are looked up in the assets folder ($VANTOR_ASSETS_DIR, else the
// one beside the executable, which the build tree links to the repository's). A file that cannot be
// read is reported and left as it is.

#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "platform/core/application.h"
#include "platform/core/option_reader.h"
#include "platform/data/json_scene_reader.h"
#include "platform/data/scene_format.h"
#include "platform/platform_types.h"
#include "platform/services/atomic_file.h"
#include "platform/services/paths.h"
#include "tools/demo/demo_components.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* kUsage = "usage: dump-scene [--check] FILE...\n";
    bool check = false;
    std::vector<std::string> files;
    const std::vector<std::string_view> args = platform::programArguments(argc, argv);
    platform::OptionReader reader{std::span<const std::string_view>(args)};
    while (reader.next()) {
        if (reader.name() == "--check") {
            reader.flag(check);
        } else if (reader.argument().starts_with("-")) {
            reader.fail("unknown option " + platform::quoted(reader.argument()));
        } else {
            files.emplace_back(reader.argument());
        }
    }
    if (!reader.ok()) {
        std::fprintf(stderr, "dump-scene: %s\n%s", reader.error().c_str(), kUsage);
        return 2;
    }
    if (files.empty()) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    const std::string assets = platform::resolveAssetsPath({}).string();
    platform::registerPlatformTypes(assets);
    VantorGame::registerGameTypes();
    VantorDemo::registerDemoTypes();
    // An application without systems: assets and prefabs load from its folder.
    platform::ApplicationConfig config;
    config.assetsPath = assets;
    config.sceneReader = std::make_unique<platform::JsonSceneReader>(assets);
    const platform::Application app(std::move(config));

    int failures = 0;
    for (const std::string& file : files) {
        try {
            const std::string text = readFile(file);
            const std::string formatted = platform::formatSceneFile(text, file);
            if (formatted == text) continue;
            if (check) {
                std::fprintf(stderr, "dump-scene: %s is not in the reviewable form\n",
                             file.c_str());
                ++failures;
            } else {
                platform::writeFileAtomically(file, formatted);
                std::printf("dump-scene: rewrote %s\n", file.c_str());
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "dump-scene: %s\n", e.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
