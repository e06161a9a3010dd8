#pragma once
// A prefab: a node tree kept as a detached template (never live) and copied on demand. The
// file assets/prefabs/<x>.json holds one node object; references in it are relative to its
// root ({"node": "."} is the root itself).

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/data/reference_table.h"

namespace platform {

class Node;

class Prefab {
public:
    // Builds the template from <assetsPath>/<path>. Throws DataError naming the file, or the
    // chain of files when a prefab includes itself.
    static std::shared_ptr<Prefab> load(const std::string& assetsPath, const std::string& path);

    ~Prefab();
    Prefab(const Prefab&) = delete;
    Prefab& operator=(const Prefab&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] Node* root() const { return root_; }

    // A live copy whose references into the template point into the copy; references out of
    // it stay. At the root of the active scene unless `parent`.
    Node* instantiate(Node* parent = nullptr) const;
    Node* instantiate(Vec3 position, Quat rotation, Node* parent = nullptr) const;

    // The loaded prefab whose template root `node` is, or none.
    [[nodiscard]] static const Prefab* ofTemplateRoot(const Node& node);

private:
    Prefab(std::string path, Node* root, PrefabSet usedPrefabs);

    std::string path_;
    Node* root_;
    // Keeps the templates that this one references or was built from.
    PrefabSet usedPrefabs_;
};

}  // namespace platform
