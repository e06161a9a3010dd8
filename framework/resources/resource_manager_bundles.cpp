// The resource manager's asset-bundle operations: local bundles from the streaming assets
// folder and the server bundle registry.

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "framework/resources/asset_bundle_manager.h"
#include "framework/resources/resource_manager.h"
#include "platform/core/log.h"

namespace VantorGameEngine {
namespace {

using platform::Log;

// Download order when bootstrapLoading is off; names missing from the registry are skipped. The
// array size is written out, so it must change with the list: a size too large would leave empty
// names at the end.
constexpr std::array<std::string_view, 13> kScheduleDownload{
    "characters",        "characters_icon",  "characters_cut", "characters_2",
    "characters_2_icon", "characters_2_cut", "weapons",        "weapons_icon",
    "weapons_2_icon",    "weapons_2",        "characters_3",   "characters_3_icon",
    "characters_3_cut"};

// The first eight names of the download list. The five after them do not hold up
// checkAllAssetBundlesIsLoaded().
constexpr std::array<std::string_view, 8> kCheckAllLoaded{
    "characters",        "characters_icon",  "characters_cut", "characters_2",
    "characters_2_icon", "characters_2_cut", "weapons",        "weapons_icon"};

// Goes through unsigned char because std::tolower is undefined for negative values other than EOF.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// With basePath "data/" and quality "HD", "ui" becomes "data/ui", or "data/ui.hd" as a variant.
std::string ResourceManager::LocalBundleUrl(const std::string& name, bool withVariant) const {
    return basePath + name + (withVariant ? "." + lowerCase(assetQuality) : std::string());
}

// With bootstrapLoading off this logs the path and loads nothing. The url is a local of the
// coroutine, so it lives until the download finishes.
platform::Task ResourceManager::LoadAssetBundles(std::string name, bool withVariant) {
    const std::string url = LocalBundleUrl(name, withVariant);
    Log::info("Load " + url);
    if (bootstrapLoading)
        co_await AssetBundleManager::downloadAssetBundle(url, StreamingAssetsVersion);
}

// Rebuilds the path from the present assetQuality and version, so both must be the same as at load
// time. A variant loaded as "ui.hd" is not addressed after a change to SD, which yields "ui.sd".
void ResourceManager::UnloadAssetBundles(const std::string& name, bool withVariant,
                                         bool allObjects) {
    AssetBundleManager::Unload(LocalBundleUrl(name, withVariant), StreamingAssetsVersion,
                               allObjects);
}

// The first entry with that name wins. The pointer leads into the assetBundles vector and goes
// stale when the vector grows, so do not hold it across a co_await.
const ResourceManager::MyAssetBundle* ResourceManager::FindServerBundle(
    const std::string& name) const {
    const auto found = std::find_if(
        assetBundles.begin(), assetBundles.end(),
        [&](const MyAssetBundle& entry) { return entry.assetBundleDescriptor.BundleName == name; });
    return found == assetBundles.end() ? nullptr : &*found;
}

// A name missing from the registry ends the task without a download or a log line.
platform::Task ResourceManager::LoadAssetBundlesServer(std::string name) {
    const MyAssetBundle* entry = FindServerBundle(name);
    if (entry == nullptr) co_return;
    co_await AssetBundleManager::downloadAssetBundle(entry->url,
                                                     entry->assetBundleDescriptor.version);
}

void ResourceManager::UnloadAssetBundlesServer(const std::string& name, bool allObjects) {
    if (const MyAssetBundle* entry = FindServerBundle(name)) {
        AssetBundleManager::Unload(entry->url, entry->assetBundleDescriptor.version, allObjects);
    }
}

platform::Task ResourceManager::DownloadServerBundle(MyAssetBundle entry) {
    Log::info("Start Download " + entry.assetBundleDescriptor.BundleName);
    co_await AssetBundleManager::downloadAssetBundle(entry.url,
                                                     entry.assetBundleDescriptor.version);
}

// Downloads one bundle after another: the whole registry in its own order with bootstrapLoading
// on, otherwise the registered names of the fixed list.
platform::Task ResourceManager::scheduleDownload() {
    if (bootstrapLoading) {
        // By index: the registry may grow while a download runs.
        for (std::size_t i = 0; i < assetBundles.size(); ++i)
            co_await DownloadServerBundle(assetBundles[i]);
        co_return;
    }
    for (const std::string_view name : kScheduleDownload) {
        // Looked up afresh for each name, because a registry change during the previous download
        // could invalidate an older pointer.
        if (const MyAssetBundle* entry = FindServerBundle(std::string(name))) {
            co_await DownloadServerBundle(*entry);
        }
    }
}

// Does not wait for the downloads: true tells the caller that they were started. Progress can be
// followed with checkAllAssetBundlesIsLoaded().
void ResourceManager::loadFirstAssetBundles(Callback_OperationDone cbk) {
    startTask(scheduleDownload());
    if (cbk) cbk(true);
}

// False for an unregistered name as well as for a bundle that is not loaded under its registered
// url and version.
bool ResourceManager::checkAssetBundleIsLoaded(const std::string& name) const {
    const MyAssetBundle* entry = FindServerBundle(name);
    return entry != nullptr && AssetBundleManager::getAssetBundle(
                                   entry->url, entry->assetBundleDescriptor.version) != nullptr;
}

// Sets both counters in either mode. With bootstrapLoading on it counts the loaded entries of the
// whole registry, and an empty registry counts as loaded (0 of 0).
bool ResourceManager::checkAllAssetBundlesIsLoaded(int& nbLoaded, int& nbTotal) const {
    nbLoaded = 0;
    nbTotal = 0;
    if (bootstrapLoading) {
        nbTotal = static_cast<int>(assetBundles.size());
        for (const MyAssetBundle& entry : assetBundles) {
            if (AssetBundleManager::getAssetBundle(
                    entry.url, entry.assetBundleDescriptor.version) != nullptr) {
                ++nbLoaded;
            }
        }
        return nbLoaded == nbTotal;
    }
    nbTotal = static_cast<int>(kCheckAllLoaded.size());
    for (const std::string_view name : kCheckAllLoaded) {
        // Stops at the first missing name, so nbLoaded counts the loaded names before the gap. If
        // the first three are loaded and "characters_2" is not, the result is 3 of 8, even when
        // "weapons" is loaded.
        if (!checkAssetBundleIsLoaded(std::string(name))) return false;
        ++nbLoaded;
    }
    return true;
}

}  // namespace VantorGameEngine
