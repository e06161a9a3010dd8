/*
 * Turns one bundle entry's bytes into a detached prefab tree: a wrong entry type is refused before
 * any parsing, then the bytes are read as JSON and a TreeReader builds the nodes.
 */
#include "platform/services/bundle_prefab.h"

#include "platform/data/asset_files.h"

namespace platform {

std::shared_ptr<BundlePrefab> loadBundlePrefab(const BundleEntry& entry,
                                               std::span<const std::uint8_t> bytes,
                                               const std::string& label) {
    if (entry.type != BundleEntryType::Prefab) throw BundleError(label + ": not a prefab entry");
    const nlohmann::json document = parseJsonText(std::string(bytes.begin(), bytes.end()), label);
    TreeReader reader(label);
    auto prefab = std::make_shared<BundlePrefab>();
    prefab->root = reader.readPrefab(document);
    // Taken after readPrefab, since the local reader dies on return.
    prefab->usedPrefabs = std::move(reader.usedPrefabs());
    return prefab;
}

}  // namespace platform
