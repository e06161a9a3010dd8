/*
 * Checks the references of a file as they are read, queues them, and assigns their targets once
 * the nodes exist. resolveLater() refuses a malformed reference at once; resolveAll() then finds
 * each target, by node path or by loading a prefab, and passes it to the stored callback. Prefabs
 * loaded on the way go into the caller's set, and errors carry the file and the JSON path.
 */
#include "platform/data/reference_table.h"

#include <algorithm>

#include "platform/core/asset_cache.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/data/prefab.h"

namespace platform {

void keepPrefab(PrefabSet& set, std::shared_ptr<const Prefab> prefab) {
    // Compares pointers, so a prefab used many times is held once, in order of first use.
    if (std::find(set.begin(), set.end(), prefab) == set.end()) set.push_back(std::move(prefab));
}

void ReferenceTable::fail(const std::string& jsonPath, const std::string& expected) const {
    throw DataError(file_ + ": at " + jsonPath + ": expected " + expected);
}

void ReferenceTable::resolveLater(const nlohmann::json& spec, std::string jsonPath,
                                  std::function<bool(Object* found)> assign,
                                  std::string expectedType) {
    static const char* const kShape =
        "a reference {\"node\": path} or {\"prefab\": file}, with an optional \"component\"";
    if (!spec.is_object()) fail(jsonPath, kShape);
    for (const auto& [key, value] : spec.items()) {
        if (key != "node" && key != "prefab" && key != "component") {
            fail(jsonPath, std::string(kShape) + " (unknown key \"" + key + "\")");
        }
        if (!value.is_string()) fail(jsonPath + "/" + key, "a string");
    }
    // The two sides are equal when both keys are present or both are absent, so exactly one of
    // them gets through.
    if (spec.contains("node") == spec.contains("prefab")) fail(jsonPath, kShape);
    if (spec.contains("component")) {
        const auto& typeName = spec["component"].get_ref<const std::string&>();
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        if (type == nullptr || !type->isComponent) {
            fail(jsonPath + "/component",
                 "a registered component type (no component type named " + typeName + ")");
        }
    }
    // The component type is checked but not looked up on a node here: `assign` receives the node
    // and returns false if it cannot use it.
    pending_.push_back({spec, std::move(jsonPath), std::move(assign), std::move(expectedType)});
}

Object* ReferenceTable::templateRoot(const Pending& reference) {
    const auto& path = reference.spec["prefab"].get_ref<const std::string&>();
    try {
        std::shared_ptr<const Prefab> prefab = AssetCache::instance().load<Prefab>(path);
        Node* root = prefab->root();
        // The set now shares ownership, which keeps `root` valid after the local pointer is gone.
        keepPrefab(usedPrefabs_, std::move(prefab));
        return root;
    } catch (const std::exception& e) {
        // The inner message is wrapped in this one, so a failure deep in nested prefabs names the
        // reference at each level.
        fail(reference.jsonPath, "a loadable prefab " + path + " (" + e.what() + ")");
    }
}

void ReferenceTable::resolveAll(const std::function<Node*(std::string_view path)>& findNode) {
    // A callback must not call resolveLater() on this table: growing pending_ would invalidate the
    // loop.
    for (const Pending& reference : pending_) {
        const bool byPath = reference.spec.contains("node");
        const std::string& written =
            reference.spec[byPath ? "node" : "prefab"].get_ref<const std::string&>();
        Object* found = byPath ? findNode(written) : templateRoot(reference);
        if (found == nullptr)
            fail(reference.jsonPath, "a node at \"" + written + "\" (no node there)");
        if (!reference.assign(found)) {
            std::string on = "on \"" + written + "\"";
            if (reference.spec.contains("component")) {
                on += " of type " + reference.spec["component"].get<std::string>();
            }
            fail(reference.jsonPath, reference.expectedType + " " + on);
        }
    }
    pending_.clear();
}

}  // namespace platform
