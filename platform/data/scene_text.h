#pragma once
// The text layout of scene and prefab files, made to be read in a diff: a value stays on one
// line when it fits in 120 columns (vectors, colours, rects, references, short components),
// else each member or element takes a line of its own, indented by two spaces.

#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// The document's own members are always one per line; the text ends in a newline.
[[nodiscard]] std::string writeSceneText(const nlohmann::ordered_json& document);

}  // namespace platform
