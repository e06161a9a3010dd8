/*
 * Writes a node's placement as JSON, and can reduce it to the keys that differ from a new node.
 */
#include "platform/data/node_placement.h"

#include "platform/core/field_codec.h"
#include "platform/core/layer_names.h"
#include "platform/data/tree_reader.h"

namespace platform {

nlohmann::ordered_json placementOf(const Node& node) {
    const WriteContext ctx;
    // A layer without a name is written as its number.
    const std::string* layerName = LayerNames::instance().nameOf(node.layer());
    return {{"tag", node.tag()},
            {"layer", layerName != nullptr ? nlohmann::ordered_json(*layerName)
                                           : nlohmann::ordered_json(node.layer())},
            {"active", node.activeSelf()},
            {"position", FieldCodec<Vec3>::write(node.localPosition(), ctx)},
            {"rotation", FieldCodec<Quat>::write(node.localRotation(), ctx)},
            {"scale", FieldCodec<Vec3>::write(node.localScale(), ctx)}};
}

void writePlacement(const Node& node, nlohmann::ordered_json& out) {
    // The temporary node lives until the end of this statement, which is enough because
    // placementOf returns values.
    const nlohmann::ordered_json fresh = placementOf(*DetachedNode(Node::createDetached("new")));
    const nlohmann::ordered_json placement = placementOf(node);
    for (const auto& [key, value] : placement.items()) {
        // Compared in written form. A node that is merely inactive adds just "active": false.
        if (value != fresh[key]) out[key] = value;
    }
}

}  // namespace platform
