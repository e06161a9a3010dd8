#pragma once
// The references of one scene or prefab file, kept until every node of the file exists and
// then resolved: {"node": "A/B"}, optionally with "component", or {"prefab": "prefabs/x.json"}.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/field_codec.h"

namespace platform {

class Prefab;

// Prefabs a file used; whoever keeps the built nodes keeps these, so that references to
// their template nodes stay valid.
using PrefabSet = std::vector<std::shared_ptr<const Prefab>>;
void keepPrefab(PrefabSet& set, std::shared_ptr<const Prefab> prefab);

class ReferenceTable final : public ReferenceResolver {
public:
    ReferenceTable(std::string file, PrefabSet& usedPrefabs)
        : file_(std::move(file)), usedPrefabs_(usedPrefabs) {}

    void resolveLater(const nlohmann::json& spec, std::string jsonPath,
                      std::function<bool(Object* found)> assign, std::string expectedType) override;

    // Node paths are looked up with `findNode`. Throws DataError at the first reference that
    // names nothing or an object of the wrong kind.
    void resolveAll(const std::function<Node*(std::string_view path)>& findNode);

private:
    struct Pending {
        nlohmann::json spec;
        std::string jsonPath;
        std::function<bool(Object*)> assign;
        std::string expectedType;
    };

    [[noreturn]] void fail(const std::string& jsonPath, const std::string& expected) const;
    Object* templateRoot(const Pending& reference);

    std::string file_;
    PrefabSet& usedPrefabs_;
    std::vector<Pending> pending_;
};

}  // namespace platform
