/*
 * Writes a node's placement as JSON, in full or only where it differs from a new node. Both sides
 * of that comparison come from placementOf, so a key added there is compared as well.
 */
#include "platform/data/node_placement.h"

#include "platform/core/field_codec.h"
#include "platform/data/tree_reader.h"

namespace platform {

nlohmann::ordered_json placementOf(const Node& node) {
    const WriteContext ctx;
    return {{"tag", node.tag()},
            {"layer", node.layer()},
            {"active", node.activeSelf()},
            {"position", FieldCodec<Vec3>::write(node.localPosition(), ctx)},
            {"rotation", FieldCodec<Quat>::write(node.localRotation(), ctx)},
            {"scale", FieldCodec<Vec3>::write(node.localScale(), ctx)}};
}

void writePlacement(const Node& node, nlohmann::ordered_json& out) {
    // Built at the first call; the detached node goes when this statement ends and only its JSON
    // stays.
    static const nlohmann::ordered_json kNewNode =
        placementOf(*DetachedNode(Node::createDetached("new")));
    const nlohmann::ordered_json placement = placementOf(node);
    for (const auto& [key, value] : placement.items()) {
        if (value != kNewNode[key]) out[key] = value;
    }
}

}  // namespace platform
