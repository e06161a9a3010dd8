#pragma once
// Scenes as JSON files: assets/scenes/<name>.json.

#include <memory>
#include <string>

#include "platform/core/scene.h"

namespace platform {

class JsonSceneReader final : public SceneReader {
public:
    explicit JsonSceneReader(std::string assetsPath);

    [[nodiscard]] bool exists(const std::string& sceneName) const override;
    // Reads and parses assets/scenes/<name>.json; throws DataError naming the file.
    std::shared_ptr<const void> parse(const std::string& sceneName) override;
    // The same for a scene held in a string; `label` names it in errors.
    std::shared_ptr<const void> parseText(const std::string& text, const std::string& label);
    void build(const std::shared_ptr<const void>& parsed, Scene& scene) override;

    [[nodiscard]] const std::string& assetsPath() const { return assetsPath_; }

private:
    std::string assetsPath_;
};

}  // namespace platform
