#pragma once
// JSON files under the assets folder: paths that stay inside it, and syntax errors that name
// the file with the line and column.

#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// True for a relative path with no "..", no backslash and no empty part ("prefabs/coin.json").
[[nodiscard]] bool isSafeAssetPath(const std::string& path);

// Parses `text`; a syntax error throws DataError "<label>: syntax error at line L, column C".
[[nodiscard]] nlohmann::json parseJsonText(const std::string& text, const std::string& label);

// <assetsPath>/<path>; throws DataError when `path` would leave the assets folder.
[[nodiscard]] std::string assetFilePath(const std::string& assetsPath, const std::string& path);

// Reads and parses <assetsPath>/<path>; `path` names the file in errors.
[[nodiscard]] nlohmann::json readJsonAsset(const std::string& assetsPath, const std::string& path);

}  // namespace platform
