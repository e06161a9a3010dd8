/*
 * Builds the JSON of a live scene by walking its node trees depth first and hands the result to
 * the scene text writer. One write context and one set of field defaults serve the whole walk: the
 * context turns object pointers into paths, the defaults decide which field values are left out.
 * Nodes and components waiting to be destroyed are skipped together with what hangs below them.
 */
#include "platform/data/scene_dump.h"

#include <nlohmann/json.hpp>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"
#include "platform/data/field_defaults.h"
#include "platform/data/node_placement.h"
#include "platform/data/prefab.h"
#include "platform/data/scene_text.h"

namespace platform {
namespace {

nlohmann::ordered_json describeNode(const Node& node, const Scene& scene) {
    if (node.scene() == &scene) return {{"node", node.path()}};
    if (const Prefab* prefab = Prefab::ofTemplateRoot(node)) return {{"prefab", prefab->path()}};
    return nullptr;
}

nlohmann::ordered_json describe(const Object* target, const Scene& scene) {
    if (const auto* node = dynamic_cast<const Node*>(target)) return describeNode(*node, scene);
    const auto* component = dynamic_cast<const Component*>(target);
    // A null target ends up here too, since both casts of a null pointer give null, so an empty
    // reference is written as null.
    if (component == nullptr || component->node() == nullptr) return nullptr;
    nlohmann::ordered_json out = describeNode(*component->node(), scene);
    // Indexing a null JSON value by key would turn it into an object, and an unreachable node
    // would leave a reference with only a component name.
    if (out.is_object()) out["component"] = component->typeName();
    return out;
}

nlohmann::ordered_json dumpComponent(Component& component, const WriteContext& ctx,
                                     FieldDefaults& defaults) {
    nlohmann::ordered_json out = {{"type", component.typeName()}};
    if (!component.enabled()) out["enabled"] = false;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    if (const TypeInfo* type = component.type()) {
        type->forEachField([&](const TypeInfo& owner, const FieldInfo& field) {
            nlohmann::ordered_json value = field.write(owner.fromComponent(&component), ctx);
            // The default is looked up for the component's own type, while the address above comes
            // from the type that declares the field.
            if (value != defaults.of(*type, field.name)) fields[field.name] = std::move(value);
        });
    }
    if (!fields.empty()) out["fields"] = std::move(fields);
    return out;
}

nlohmann::ordered_json dumpNode(const Node& node, const WriteContext& ctx,
                                FieldDefaults& defaults) {
    nlohmann::ordered_json out = {{"name", node.name()}};
    writePlacement(node, out);
    nlohmann::ordered_json components = nlohmann::ordered_json::array();
    for (Component* c : node.components()) {
        if (!c->isDestroyPending()) components.push_back(dumpComponent(*c, ctx, defaults));
    }
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (const Node* child : node.children()) {
        if (!child->isDestroyPending()) children.push_back(dumpNode(*child, ctx, defaults));
    }
    if (!components.empty()) out["components"] = std::move(components);
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

}  // namespace

std::string dumpScene(const Scene& scene) {
    WriteContext ctx;
    // Holds the scene by reference, which is enough because the context does not outlive this
    // call.
    ctx.describe = [&scene](const Object* target) { return describe(target, scene); };
    FieldDefaults defaults;
    nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
    for (const Node* root : scene.rootNodes()) {
        if (!root->isDestroyPending()) nodes.push_back(dumpNode(*root, ctx, defaults));
    }
    return writeSceneText({{"nodes", std::move(nodes)}});
}

}  // namespace platform
