/*
 * Turns a scene's JSON into nodes in two steps. parse, or parseText for text in memory, yields a
 * ParsedScene behind a shared_ptr to void without needing a scene. build casts it back, lets a
 * TreeReader make detached root nodes and attaches them to the scene.
 */
#include "platform/data/json_scene_reader.h"

#include <filesystem>

#include "platform/core/field_codec.h"
#include "platform/data/asset_files.h"
#include "platform/data/data_assets.h"
#include "platform/data/tree_reader.h"

namespace platform {
namespace {

struct ParsedScene {
    std::string file;
    nlohmann::json document;
};

std::string sceneFile(const std::string& sceneName) { return "scenes/" + sceneName + ".json"; }

}  // namespace

JsonSceneReader::JsonSceneReader(std::string assetsPath) : assetsPath_(std::move(assetsPath)) {
    registerDataAssets(assetsPath_);
}

JsonSceneReader::~JsonSceneReader() = default;

bool JsonSceneReader::exists(const std::string& sceneName) const {
    const std::string file = sceneFile(sceneName);
    // With an error_code, a file system error makes the answer false instead of throwing.
    std::error_code ignored;
    return sceneName.find('/') == std::string::npos && isSafeAssetPath(file) &&
           std::filesystem::is_regular_file(std::filesystem::path(assetsPath_) / file, ignored);
}

std::shared_ptr<const void> JsonSceneReader::parse(const std::string& sceneName) {
    std::string file = sceneFile(sceneName);
    if (sceneName.find('/') != std::string::npos) {
        throw DataError(file + ": not a scene name (it holds a \"/\")");
    }
    nlohmann::json document = readJsonAsset(assetsPath_, file);
    return std::make_shared<const ParsedScene>(ParsedScene{std::move(file), std::move(document)});
}

std::shared_ptr<const void> JsonSceneReader::parseText(const std::string& text,
                                                       const std::string& label) {
    return std::make_shared<const ParsedScene>(ParsedScene{label, parseJsonText(text, label)});
}

void JsonSceneReader::build(const std::shared_ptr<const void>& parsed, Scene& scene) {
    // The cast is unchecked: parsed must be non-null and come from parse or parseText.
    const auto& source = *static_cast<const ParsedScene*>(parsed.get());
    TreeReader reader(source.file);
    std::vector<DetachedNode> roots = reader.readScene(source.document);
    for (auto& prefab : reader.usedPrefabs()) keepPrefab(usedPrefabs_, std::move(prefab));
    // Attaching starts only after the whole document has been read. Until release, each
    // DetachedNode owns its root, so an exception from readScene leaves the scene as it was.
    for (DetachedNode& root : roots) root.release()->attach(nullptr, &scene);
}

}  // namespace platform
