#include "platform/data/scene_dump.h"

#include <nlohmann/json.hpp>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"
#include "platform/data/prefab.h"

namespace platform {
namespace {

nlohmann::json describeNode(const Node& node, const Scene& scene) {
    if (node.scene() == &scene) return {{"node", node.path()}};
    if (const Prefab* prefab = Prefab::ofTemplateRoot(node)) return {{"prefab", prefab->path()}};
    return nullptr;
}

nlohmann::json describe(const Object* target, const Scene& scene) {
    if (const auto* node = dynamic_cast<const Node*>(target)) return describeNode(*node, scene);
    const auto* component = dynamic_cast<const Component*>(target);
    if (component == nullptr || component->node() == nullptr) return nullptr;
    nlohmann::json out = describeNode(*component->node(), scene);
    if (out.is_object()) out["component"] = component->typeName();
    return out;
}

nlohmann::json dumpComponent(Component& component, const WriteContext& ctx) {
    nlohmann::json fields = nlohmann::json::object();
    if (const TypeInfo* type = component.type()) {
        type->forEachField([&](const TypeInfo& owner, const FieldInfo& field) {
            fields[field.name] = field.write(owner.fromComponent(&component), ctx);
        });
    }
    return {{"type", component.typeName()}, {"enabled", component.enabled()}, {"fields", fields}};
}

nlohmann::json dumpNode(const Node& node, const WriteContext& ctx) {
    nlohmann::json components = nlohmann::json::array();
    for (Component* c : node.components()) {
        if (!c->isDestroyPending()) components.push_back(dumpComponent(*c, ctx));
    }
    nlohmann::json children = nlohmann::json::array();
    for (const Node* child : node.children()) {
        if (!child->isDestroyPending()) children.push_back(dumpNode(*child, ctx));
    }
    return {{"name", node.name()},
            {"tag", node.tag()},
            {"layer", node.layer()},
            {"active", node.activeSelf()},
            {"position", FieldCodec<Vec3>::write(node.localPosition(), ctx)},
            {"rotation", FieldCodec<Quat>::write(node.localRotation(), ctx)},
            {"scale", FieldCodec<Vec3>::write(node.localScale(), ctx)},
            {"components", components},
            {"children", children}};
}

}  // namespace

std::string dumpScene(const Scene& scene) {
    WriteContext ctx;
    ctx.describe = [&scene](const Object* target) { return describe(target, scene); };
    nlohmann::json nodes = nlohmann::json::array();
    for (const Node* root : scene.rootNodes()) {
        if (!root->isDestroyPending()) nodes.push_back(dumpNode(*root, ctx));
    }
    return nlohmann::json{{"nodes", nodes}}.dump(2);
}

}  // namespace platform
