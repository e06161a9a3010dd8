/*
 * Loads the content names and registers the prefab loader, once for as long as the folder stays
 * the same.
 */
#include "platform/data/data_assets.h"

#include <optional>

#include "platform/core/asset_cache.h"
#include "platform/data/content_names.h"
#include "platform/data/prefab.h"

namespace platform {

void registerDataAssets(const std::string& assetsPath) {
    static std::optional<std::string> registeredFor;
    if (registeredFor == assetsPath) return;
    loadContentNames(assetsPath);
    AssetCache::instance().registerLoader<Prefab>(
        [assetsPath](const std::string& path) { return Prefab::load(assetsPath, path); });
    // Set last, so that after a names file has thrown, the next call tries again.
    registeredFor = assetsPath;
}

}  // namespace platform
