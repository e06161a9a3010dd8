/*
 * Keeps downloaded bundles in one map shared by all callers, keyed by URL and version. A download
 * runs as a task that polls once per frame and adds its entry only after it has succeeded, so a
 * lookup returns null until then.
 */
#include "framework/resources/asset_bundle_manager.h"

#include <stdexcept>

#include "platform/core/log.h"
#include "platform/services/bundle_download.h"

namespace VantorGameEngine {

std::string AssetBundleManager::keyOf(const std::string& url, int version) {
    return url + std::to_string(version);
}

// The pointer doesn't own the bundle; don't keep it past an unload of the same key.
platform::AssetBundle* AssetBundleManager::getAssetBundle(const std::string& url, int version) {
    const auto found = dictAssetBundleRefs.find(keyOf(url, version));
    return found == dictAssetBundleRefs.end() ? nullptr : found->second.assetBundle.get();
}

platform::Task AssetBundleManager::downloadAssetBundle(std::string url, int version) {
    const std::string key = keyOf(url, version);
    // A cached bundle isn't fetched again, but the task still waits one frame before it ends.
    if (dictAssetBundleRefs.contains(key)) {
        co_await platform::wait::nextFrame();
        co_return;
    }
    auto download = platform::BundleDownloads::start(url, version);
    while (!download->isDone()) {
        lastDownloadProgress = download->progress();
        co_await platform::wait::nextFrame();
    }
    for (const auto& [name, value] : download->responseHeaders()) {
        platform::Log::info(name + "=" + value);
    }
    if (!download->error().empty()) {
        // Any error text containing lower-case "time" counts as a time-out. The task then ends
        // normally, so callers must look the bundle up to learn whether it arrived.
        if (download->error().find("time") != std::string::npos) {
            platform::Log::info("Time out Asset Bundles");
            co_return;
        }
        throw std::runtime_error("WWW download:" + download->error() + " " + url);
    }
    AssetBundleRef ref(url, version);
    ref.assetBundle = download->bundle();
    if (!dictAssetBundleRefs.emplace(key, std::move(ref)).second) {
        // Another download of the same key finished first; its entry stays.
        throw std::runtime_error("An asset bundle with the same key is already cached: " + key);
    }
}

void AssetBundleManager::Unload(const std::string& url, int version, bool /*allObjects*/) {
    dictAssetBundleRefs.erase(keyOf(url, version));
}

void AssetBundleManager::UnloadAll() { dictAssetBundleRefs.clear(); }

}  // namespace VantorGameEngine
