#pragma once
// Reads the node objects of one scene or prefab file into detached trees: nodes, their
// components and fields, and prefab instances with their overrides. References wait in the
// reader's table until every node of the file exists.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/node.h"
#include "platform/data/reference_table.h"

namespace platform {

// A detached tree that is destroyed unless it is released to a scene or a prefab.
struct DestroyImmediately {
    void operator()(Node* node) const { Object::destroyImmediate(node); }
};
using DetachedNode = std::unique_ptr<Node, DestroyImmediately>;

class TreeReader {
public:
    explicit TreeReader(std::string file);
    TreeReader(const TreeReader&) = delete;
    TreeReader& operator=(const TreeReader&) = delete;

    // A scene document {"nodes": [...]}: its root nodes, references resolved by scene path.
    std::vector<DetachedNode> readScene(const nlohmann::json& document);
    // A prefab document (one node): references resolved relative to its root ("." is the root).
    DetachedNode readPrefab(const nlohmann::json& document);

    // Sets tag, layer, active and the local transform from the keys a node object gives.
    void readPlacement(Node& node, const nlohmann::json& value);

    // The prefabs the file instanced or referenced.
    [[nodiscard]] PrefabSet& usedPrefabs() { return usedPrefabs_; }

private:
    DetachedNode readNode(const nlohmann::json& value);
    DetachedNode readPrefabInstance(const nlohmann::json& value);
    void readComponent(Node& node, const nlohmann::json& value);
    void readFields(Component& component, const TypeInfo& type, const nlohmann::json& fields);
    void readOverride(Node& instance, const nlohmann::json& value);
    // Visits each item of the array object[key], if there is one, with the JSON path in step.
    void forEachItem(const nlohmann::json& object, const char* key, const char* what,
                     const std::function<void(const nlohmann::json& item)>& visit);
    void checkKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed,
                   const char* what);
    const TypeInfo& componentType(const nlohmann::json& value);
    // A number from 0 to 31, or a name of layers.json.
    int readLayer(const nlohmann::json& value);

    template <class T>
    T read(const nlohmann::json& object, const char* key) {
        ReadContext::Scope scope(ctx_, key);
        T out{};
        FieldCodec<T>::read(object[key], out, ctx_);
        return out;
    }

    PrefabSet usedPrefabs_;
    ReferenceTable references_;
    ReadContext ctx_;
    // Fields set by overrides, each at most once: a second read would replace a value that a
    // pending reference still points into.
    std::set<std::pair<const Component*, std::string>> overridden_;
    // Components whose fields this file set, told once its references are resolved.
    std::vector<Component*> applied_;
    void resolveAndApply(const std::function<Node*(std::string_view path)>& findNode);
};

}  // namespace platform
