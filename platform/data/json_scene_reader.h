#pragma once
// Scenes as JSON files: assets/scenes/<name>.json, else assets/dev/scenes/<name>.json. The
// format is described in FORMAT.md.

#include <memory>
#include <string>

#include "platform/core/scene.h"
#include "platform/data/reference_table.h"

namespace platform {

class JsonSceneReader final : public SceneReader {
public:
    // Also registers the prefab loader for `assetsPath`, so that scenes can use prefabs.
    explicit JsonSceneReader(std::string assetsPath);
    ~JsonSceneReader() override;

    [[nodiscard]] bool exists(const std::string& sceneName) const override;
    // Reads and parses the scene's file; throws DataError naming the file.
    // Safe off the main thread: it touches neither the registry nor any scene.
    std::shared_ptr<const void> parse(const std::string& sceneName) override;
    // The same for a scene held in a string; `label` names it in errors.
    std::shared_ptr<const void> parseText(const std::string& text, const std::string& label);
    // Main thread. Fills the scene completely or throws DataError and leaves it untouched.
    void build(const std::shared_ptr<const void>& parsed, Scene& scene) override;

    [[nodiscard]] const std::string& assetsPath() const { return assetsPath_; }

private:
    std::string assetsPath_;
    // Prefabs the built scenes instanced or referenced, kept while the reader lives so that
    // references to their templates stay valid whatever the asset cache drops.
    PrefabSet usedPrefabs_;
};

}  // namespace platform
