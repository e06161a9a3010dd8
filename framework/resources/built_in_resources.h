#pragma once
// The application's built-in resources by name ("GameVersionData", "Prefabs/RefSpriteManager"):
// JSON files under assets/resources, loaded through the asset cache.

#include <string>

namespace VantorGameEngine {

// "Prefabs/RefSpriteManager" -> "resources/Prefabs/RefSpriteManager.json".
[[nodiscard]] inline std::string builtInResourcePath(const std::string& name) {
    return "resources/" + name + ".json";
}

}  // namespace VantorGameEngine
