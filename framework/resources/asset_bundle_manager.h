#pragma once
// Every loaded asset bundle, cached by URL and version, fetched through the platform's cached
// download and unloaded singly or all together. Class-level state only; main thread only.

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/task.h"
#include "platform/services/asset_bundle.h"

namespace VantorGameEngine {

class AssetBundleManager {
public:
    AssetBundleManager() = delete;

    class AssetBundleRef {
    public:
        AssetBundleRef(std::string bundleUrl, int bundleVersion)
            : version(bundleVersion), url(std::move(bundleUrl)) {}
        std::shared_ptr<platform::AssetBundle> assetBundle;
        int version;
        std::string url;
    };

    // The cached bundle of (url, version), or none.
    static platform::AssetBundle* getAssetBundle(const std::string& url, int version);
    // Loads the bundle into the cache. A time-out is logged and caches nothing; any other
    // failure ends the task with the error "WWW download:<error> <url>".
    static platform::Task downloadAssetBundle(std::string url, int version);
    // Both forms drop the cache's hold on the bundle and on the objects loaded from it;
    // objects still held elsewhere stay valid until released, so `allObjects` never leaves a
    // dangling reference.
    static void Unload(const std::string& url, int version, bool allObjects);
    static void UnloadAll();

    // The progress (0 to 1) of the most recent download while it runs.
    static inline float lastDownloadProgress = 1;

private:
    // URL immediately followed by the version in decimal ("…/ui.hd" and 1 give "…/ui.hd1").
    static std::string keyOf(const std::string& url, int version);
    static inline std::unordered_map<std::string, AssetBundleRef> dictAssetBundleRefs;
};

}  // namespace VantorGameEngine
