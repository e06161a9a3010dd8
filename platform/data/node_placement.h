#pragma once
// The keys of a node object that place it, as files write them.

#include <nlohmann/json.hpp>

namespace platform {

class Node;

// tag, layer, active, position, rotation and scale, in that order.
[[nodiscard]] nlohmann::ordered_json placementOf(const Node& node);
// The placement keys in which `node` differs from a new node, appended to `out`.
void writePlacement(const Node& node, nlohmann::ordered_json& out);

}  // namespace platform
