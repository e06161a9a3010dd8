#pragma once
// Prefab templates read from a bundle's "prefab" entries: a detached node tree, never live,
// copied with Node::instantiate.

#include <memory>
#include <span>
#include <string>

#include "platform/data/reference_table.h"
#include "platform/data/tree_reader.h"
#include "platform/services/bundle_archive.h"

namespace platform {

struct BundlePrefab {
    // Keeps the prefabs the template instanced or referenced; declared first so that it
    // outlives the template.
    PrefabSet usedPrefabs;
    DetachedNode root;
};

// Throws DataError or BundleError naming `label` when the entry is not a readable prefab.
std::shared_ptr<BundlePrefab> loadBundlePrefab(const BundleEntry& entry,
                                               std::span<const std::uint8_t> bytes,
                                               const std::string& label);

}  // namespace platform
