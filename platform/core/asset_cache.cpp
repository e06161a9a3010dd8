/*
 * Keeps one shared, type-erased asset per path. A load looks the path up first and runs the loader
 * registered for its type only on a miss, so the loader has to be registered before that load. A
 * failed load throws and stores nothing, so a later call runs the loader again.
 */
#include "platform/core/asset_cache.h"

namespace platform {

AssetCache& AssetCache::instance() {
    static AssetCache cache;
    return cache;
}

std::shared_ptr<void> AssetCache::loadErased(std::type_index type, const std::string& path) {
    // One path holds one asset, whatever type it is asked as.
    auto found = entries_.find(path);
    if (found != entries_.end()) {
        if (found->second.type != type) {
            throw std::runtime_error("asset " + path + " is already loaded as another type");
        }
        return found->second.asset;
    }
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) {
        throw std::runtime_error("no loader for the asset type of " + path);
    }
    std::shared_ptr<void> asset = loader->second(path);
    if (!asset) throw std::runtime_error("asset " + path + " could not be loaded");
    entries_.emplace(path, Entry{type, asset});
    return asset;
}

const std::string* AssetCache::pathOf(const void* asset) const {
    for (const auto& [path, entry] : entries_) {
        if (entry.asset.get() == asset) return &path;
    }
    return nullptr;
}

void AssetCache::unloadUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A count of 1 is the cache's own reference. An asset held by another cached asset counts
        // as used, so it may take a further call to drop it once its holder is gone.
        if (it->second.asset.use_count() == 1) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void AssetCache::clear() { entries_.clear(); }

}  // namespace platform
