/*
 * Brings the game's resources up at start and runs the queue of load functions. On awake it fixes
 * the asset path and reads the version data; the start task then picks HD or SD, loads the listed
 * bundles one after another and signals that it is ready. The bootstrapLoading flag decides
 * whether templates come from the cached bundles or from the objects passed in. The load queue is
 * a chain of callbacks, in which each function's answer starts the next one or ends the run.
 */
#include "framework/resources/resource_manager.h"

#include <algorithm>

#include "framework/resources/asset_bundle_manager.h"
#include "framework/resources/built_in_resources.h"
#include "framework/resources/loading_menu_hooks.h"
#include "framework/services/menu_lock_hook.h"
#include "platform/core/application.h"
#include "platform/core/asset_cache.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/data/prefab.h"
#include "platform/services/bundle_download.h"
#include "platform/services/bundle_prefab.h"
#include "platform/services/device_info.h"

namespace VantorGameEngine {
namespace {

using platform::Log;

// Calling an empty std::function throws, so unset hooks are skipped here.
void call(const Callback& hook) {
    if (hook) hook();
}

// More than 1136 x 640.
constexpr long long kMinPixelsForHD = 727'041;

}  // namespace

void ResourceManager::awake() {
    Log::info("Awake ResourceManager");
    Singleton::awake();
    assetBundles.clear();
    // The closing slash lets a bundle name be appended directly, as GetTemplate does with
    // "prefabs".
    basePath = platform::Application::current()->config().streamingAssetsPath + "/";
    Log::info("asset streaming path: " + basePath);
    functionQueue.clear();
    // Must be done before the start task, which logs the version, and before templates are looked
    // up by it.
    LoadVersionData();
}

void ResourceManager::LoadVersionData() {
    try {
        const auto data = platform::AssetCache::instance().load<GameVersionData>(
            builtInResourcePath("GameVersionData"));
        // A copy, so the values stay when the cache drops the asset. If the load throws, this
        // field and the version number keep what they had and startup goes on.
        configIni = *data;
        StreamingAssetsVersion = data->streamingAssetsVersion;
    } catch (const std::exception& e) {
        Log::error(std::string("Cannot load GameVersionData: ") + e.what());
    }
}

void ResourceManager::start() { startTask(StartUp()); }

platform::Task ResourceManager::StartUp() {
    Log::info("Start Resources manager");
    const platform::DeviceInfo device = platform::DeviceInfo::current();
    // Without ETC2 RGBA8 support HD needs three times the video memory: a minimum of 200 MB
    // becomes 600. This has to come before ChooseQuality, which compares against the field.
    if (!device.supportsEtc2Rgba8) vRamMinForHD *= 3;
    Log::info("VRAM available: " + std::to_string(device.graphicsMemoryMB));
    Log::info("RAM available " + std::to_string(device.systemMemoryMB));
    Log::info("Max texture size " + std::to_string(device.maxTextureSize));
    ChooseQuality();
    // Clearing comes before the bundle loads below, so that they do not find old downloads.
    if (CleanAssetBundlesCache) platform::BundleDownloads::clearCache();
    Log::info("Current Asset Version " + std::to_string(StreamingAssetsVersion));

    // On a mobile platform or outside the editor, bundles are mandatory and the flag is switched
    // on. In the editor a cleared flag skips the bundles: wait for the splash time, signal ready,
    // finish.
    if (device.isMobilePlatform || !device.isEditor) {
        if (!bootstrapLoading) Log::error("You forgot to set bootstraploading, doing for you!");
        bootstrapLoading = true;
    } else if (!bootstrapLoading) {
        co_await platform::wait::seconds(splashscreenDisplayTime);
        callbackReady.invoke();
        co_return;
    }
    // Copies: the lists may change while bundles load.
    const std::vector<std::string> plain = assetBundlesToLoad;
    const std::vector<std::string> variants = assetBundlesVariantToLoad;
    // Each load is awaited before the next begins, with the plain bundles ahead of the variants.
    for (const std::string& name : plain) co_await LoadAssetBundles(name, false);
    for (const std::string& name : variants) co_await LoadAssetBundles(name, true);
    // The splash time is counted from the end of loading, so it adds to the load time.
    co_await platform::wait::seconds(splashscreenDisplayTime);
    callbackReady.invoke();  // does nothing without handlers
}

void ResourceManager::ChooseQuality() {
    // A forced quality keeps the current assetQuality, whatever the device offers.
    if (forceQuality) {
        SetQuality(assetQuality);
        return;
    }
    const platform::DeviceInfo device = platform::DeviceInfo::current();
    // Widened before multiplying, so the product is formed in 64 bits.
    const long long pixels = static_cast<long long>(platform::Screen::width()) *
                             static_cast<long long>(platform::Screen::height());
    std::string suffix = "SD";
    // HD needs both the pixels and the video memory. A screen of 1136 x 640 has 727,040 pixels and
    // stays SD; 1280 x 720 has 921,600 and can pass.
    if (pixels >= kMinPixelsForHD && device.graphicsMemoryMB >= vRamMinForHD) {
        // Half of the system memory must also reach the minimum: with 600 MB required, a device
        // with 1000 MB offers 500 and gets SD. Setting forceQuality makes later calls keep that
        // SD.
        if (static_cast<float>(device.systemMemoryMB) / 2.0f < static_cast<float>(vRamMinForHD)) {
            forceQuality = true;
        } else {
            suffix = "HD";
        }
    }
    SetQuality(suffix);
}

void ResourceManager::SetQuality(const std::string& suffix) {
    Log::info("Set quality " + suffix);
    assetQuality = suffix;
}

void ResourceManager::onApplicationQuit() {
    Log::info("Resource Manager on Application Quit");
    AssetBundleManager::UnloadAll();
}

// Does not wait for the scene: the load runs as a task on the manager.
void ResourceManager::LoadLevel(const std::string& id, platform::LoadSceneMode sceneMode) {
    ResourceManager* manager = Instance();
    manager->startTask(manager->LoadScene(id, sceneMode));
}

platform::Task ResourceManager::LoadScene(std::string id, platform::LoadSceneMode sceneMode) {
    if (platform::Scenes::isLoaded(id)) co_return;
    Log::info("Load scene: " + id);
    const auto operation = platform::Scenes::loadAsync(id, sceneMode);
    // No operation means there is nothing to wait for, so the task simply ends.
    if (!operation) co_return;
    while (!operation->isDone()) co_await platform::wait::nextFrame();
}

platform::Task ResourceManager::UnloadScene(std::string id) {
    if (!platform::Scenes::isLoaded(id)) co_return;
    const auto operation = platform::Scenes::unloadAsync(id);
    if (!operation) co_return;
    while (!operation->isDone()) co_await platform::wait::nextFrame();
}

platform::Node* ResourceManager::InstantiateTemplate(const platform::Node* templateNode) {
    if (templateNode == nullptr) return nullptr;
    // With bootstrapLoading set, the argument serves for its name alone and the bundle's prefab of
    // that name is copied. The result is null when the bundle has none.
    const platform::Node* source =
        bootstrapLoading ? GetTemplate(templateNode->name()) : templateNode;
    return source == nullptr ? nullptr : platform::Node::instantiate(*source);
}

const platform::Node* ResourceManager::GetTemplate(const std::string& templateName) const {
    // Looks in the cache and downloads nothing, so the bundle must have been loaded with this same
    // path and version.
    platform::AssetBundle* bundle =
        AssetBundleManager::getAssetBundle(basePath + "prefabs", StreamingAssetsVersion);
    if (bundle == nullptr) return nullptr;
    for (const platform::BundleEntry& entry : bundle->archive().entries()) {
        // Folder and extension are ignored: "Prefabs/Menu.prefab" matches "Menu". The first match
        // decides, and if it fails to load the search ends with null.
        if (entry.type != platform::BundleEntryType::Prefab ||
            std::filesystem::path(entry.name).stem() != templateName) {
            continue;
        }
        try {
            // The node belongs to the loaded prefab; callers copy it and must not destroy it.
            return bundle->loadAsset<platform::BundlePrefab>(entry.name)->root.get();
        } catch (const std::exception& e) {
            Log::error("Cannot load template " + templateName + ": " + e.what());
            return nullptr;
        }
    }
    return nullptr;
}

void ResourceManager::InstantiateRefSpriteManager() {
    if (refSpriteManagerInstantiate) {
        // The previous instance goes first, so repeated calls do not pile up copies.
        if (refSpriteManagerInstance) platform::Object::destroy(refSpriteManagerInstance.get());
        refSpriteManagerInstance.reset();
    }
    if (bootstrapLoading) {
        refSpriteManagerInstance = InstantiateTemplate(refSpriteManagerLight.get());
    } else {
        try {
            const auto prefab = platform::AssetCache::instance().load<platform::Prefab>(
                builtInResourcePath("Prefabs/RefSpriteManager"));
            // Placed under the manager's own parent, as its sibling.
            refSpriteManagerInstance = prefab->instantiate(node()->parent());
        } catch (const std::exception& e) {
            Log::error(std::string("Cannot instantiate RefSpriteManager: ") + e.what());
        }
    }
    // Set even when creation failed; the null test above covers that case on the next call.
    refSpriteManagerInstantiate = true;
}

void ResourceManager::AddLoadFunctionToQueue(Callback_load func) {
    // A function still waiting is not added twice. One that is already running has left the queue,
    // so it can be queued again.
    if (std::find(functionQueue.begin(), functionQueue.end(), func) == functionQueue.end()) {
        functionQueue.push_back(std::move(func));
    }
}

int ResourceManager::StartLoadFunctionQueue(Callback_OperationDone cbk) {
    call(loadingMenuHooks.ShowLoading);
    stepCheckServerFiles = static_cast<int>(functionQueue.size());
    // During a run, a further call starts no second chain and its callback is not kept; it returns
    // the number of functions still waiting.
    if (functionQueueLoadIsStarted) return stepCheckServerFiles;
    functionQueueLoadIsStarted = true;
    checkServerFilesCbk = std::move(cbk);
    NextStepCheckServerFiles(true);
    // Read after the first step: if the functions all answer true at once, or the queue was empty,
    // the run is already over and this is 0.
    return stepCheckServerFiles;
}

void ResourceManager::NextStepCheckServerFiles(bool isDone) {
    // Called once before the first function and once after each answer, so three successful
    // functions give four calls.
    call(cbkProgressOneStep);
    if (isDone && !functionQueue.empty()) {
        // Moved out before the pop, which destroys the queue's element, so the function stays
        // alive while it runs.
        const Callback_load next = std::move(functionQueue.front());
        functionQueue.pop_front();
        platform::Ref<ResourceManager> self(this);
        // The answer may come much later, so the manager reference is tested before it is used.
        next([self](bool done) {
            if (self) self->NextStepCheckServerFiles(done);
        });
        return;
    }
    call(loadingMenuHooks.HideLoading);
    MenuLockHook::UnlockMenu();
    // Taken out first: the callback may start another queue and keep a new callback.
    const Callback_OperationDone finished = std::move(checkServerFilesCbk);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    checkServerFilesCbk = nullptr;
    if (isDone) {
        stepCheckServerFiles = 0;
        // Cleared before the callback runs, so that the callback can start a new queue.
        functionQueueLoadIsStarted = false;
        if (finished) finished(true);
        return;
    }
    // Must be computed before the queue is cleared: with five functions queued and the third
    // failing, two remain and the step is 5 - 2 = 3.
    Log::error("ERROR: Check Server Files failed at step: " +
               std::to_string(stepCheckServerFiles - static_cast<int>(functionQueue.size())));
    if (finished) finished(false);
    StopLoadFunctionQueue();
}

// Drops the waiting functions without calling them; the completion callback is not called here.
void ResourceManager::StopLoadFunctionQueue() {
    functionQueue.clear();
    functionQueueLoadIsStarted = false;
    stepCheckServerFiles = 0;
    call(loadingMenuHooks.HideLoading);
}

void ResourceManager::iOSMemoryWarningReceiver(const std::string& /*msg*/) {
    Log::info("Free Memory");
    // No garbage collector to run: dropping the unreferenced assets is the whole job.
    platform::AssetCache::instance().unloadUnused();
}

bool ResourceManager::RequestBools::RequestsCheck() const {
    // With no requests the answer is true. The callback hears the result at each check, false
    // included.
    const bool all = std::all_of(requestFinished.begin(), requestFinished.end(),
                                 [](const auto& request) { return request.second; });
    if (callback) callback(all);
    return all;
}

// Holds the settings that can come from data. The base path and version data are absent because
// awake fills them in.
void ResourceManager::reflect(platform::TypeBuilder<ResourceManager>& type) {
    type.name("VantorGameEngine.ResourceManager")
        .field("assetQuality", &ResourceManager::assetQuality)
        .field("CleanAssetBundlesCache", &ResourceManager::CleanAssetBundlesCache)
        .field("forceQuality", &ResourceManager::forceQuality)
        .field("bootstrapLoading", &ResourceManager::bootstrapLoading)
        .field("assetBundlesToLoad", &ResourceManager::assetBundlesToLoad)
        .field("assetBundlesVariantToLoad", &ResourceManager::assetBundlesVariantToLoad)
        .field("refSpriteManagerLight", &ResourceManager::refSpriteManagerLight)
        .field("splashscreenDisplayTime", &ResourceManager::splashscreenDisplayTime)
        .field("callbackReady", &ResourceManager::callbackReady)
        .field("vRamMinForHD", &ResourceManager::vRamMinForHD);
}

}  // namespace VantorGameEngine
