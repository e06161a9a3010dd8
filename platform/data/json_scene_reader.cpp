/*
 * Loads a scene in two steps: parse or parseText makes a ParsedScene from JSON, and build turns it
 * into nodes and attaches them. The result travels between them as a pointer to void, so build
 * must be given only what this class's parse functions returned. The constructor registers the
 * prefab loader and the names before any scene is built.
 */
#include "platform/data/json_scene_reader.h"

#include <filesystem>

#include "platform/core/asset_reader.h"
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

// The game's scenes, then the studio's (assets/dev/, which the game does not ship).
constexpr const char* kSceneFolders[] = {"scenes/", "dev/scenes/"};

bool isAssetFile(const std::string& assetsPath, const std::string& file) {
    return isSafeAssetPath(file) && assetReader().isFile(std::filesystem::path(assetsPath) / file);
}

// Where the scene's file is, or where the game's would be when there is none.
std::string sceneFile(const std::string& assetsPath, const std::string& sceneName) {
    // The order decides when both folders hold the name: "Menu" is looked for as scenes/Menu.json,
    // then as dev/scenes/Menu.json.
    for (const char* folder : kSceneFolders) {
        std::string file = folder + sceneName + ".json";
        if (isAssetFile(assetsPath, file)) return file;
    }
    return kSceneFolders[0] + sceneName + ".json";
}

}  // namespace

JsonSceneReader::JsonSceneReader(std::string assetsPath) : assetsPath_(std::move(assetsPath)) {
    registerDataAssets(assetsPath_);
}

JsonSceneReader::~JsonSceneReader() = default;

bool JsonSceneReader::exists(const std::string& sceneName) const {
    // sceneFile also returns a path when it finds nothing, so the file has to be checked again.
    return sceneName.find('/') == std::string::npos &&
           isAssetFile(assetsPath_, sceneFile(assetsPath_, sceneName));
}

std::shared_ptr<const void> JsonSceneReader::parse(const std::string& sceneName) {
    // Refuses the same names for which exists answers false, so a scene name cannot reach into a
    // subfolder.
    if (sceneName.find('/') != std::string::npos) {
        throw DataError(kSceneFolders[0] + sceneName +
                        ".json: not a scene name (it holds a \"/\")");
    }
    std::string file = sceneFile(assetsPath_, sceneName);
    nlohmann::json document = readJsonAsset(assetsPath_, file);
    return std::make_shared<const ParsedScene>(ParsedScene{std::move(file), std::move(document)});
}

std::shared_ptr<const void> JsonSceneReader::parseText(const std::string& text,
                                                       const std::string& label) {
    return std::make_shared<const ParsedScene>(ParsedScene{label, parseJsonText(text, label)});
}

void JsonSceneReader::build(const std::shared_ptr<const void>& parsed, Scene& scene) {
    const auto& source = *static_cast<const ParsedScene*>(parsed.get());
    TreeReader reader(source.file);
    std::vector<DetachedNode> roots = reader.readScene(source.document);
    // Kept before the roots are attached, because nodes may refer to template nodes that live only
    // as long as their prefab.
    for (auto& prefab : reader.usedPrefabs()) keepPrefab(usedPrefabs_, std::move(prefab));
    // Attaching starts only after the whole document has been read, so an error in readScene
    // leaves the scene as it was.
    for (DetachedNode& root : roots) root.release()->attach(nullptr, &scene);
}

}  // namespace platform
