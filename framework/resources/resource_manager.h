#pragma once
// The framework's loading service: device-dependent asset quality, the asset bundles loaded at
// start-up, scene loading and unloading by name, templates from the "prefabs" bundle, a queue
// of chained load functions, and the server bundle registry.

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/singleton.h"
#include "framework/resources/callbacks.h"
#include "framework/resources/game_version_data.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "platform/data/action_list.h"

namespace VantorGameEngine {

class ResourceManager : public Utility::Singleton<ResourceManager> {
public:
    static void reflect(platform::TypeBuilder<ResourceManager>& type);

    struct MyAssetBundleDescriptor {
        std::string BundleName;
        int version = 0;
        bool variant = false;
        bool useVersionSuffix = false;
    };

    struct MyAssetBundle {
        MyAssetBundleDescriptor assetBundleDescriptor;
        std::string url;
        void assignAssetBundle(std::string result) { url = std::move(result); }
    };

    class RequestBools {
    public:
        std::map<std::string, bool> requestFinished;
        std::function<void(bool)> callback;

        void SetRequestState(const std::string& requestName, bool state) {
            requestFinished[requestName] = state;
        }
        // True when every recorded state is true; tells `callback` first when it is set.
        bool RequestsCheck() const;
    };

    std::string assetQuality = "HD";
    Callback_OperationDone checkServerFilesCbk;
    int stepCheckServerFiles = 0;
    Callback cbkProgressOneStep;
    std::deque<Callback_load> functionQueue;
    bool functionQueueLoadIsStarted = false;
    int StreamingAssetsVersion = 1;
    bool CleanAssetBundlesCache = false;
    bool forceQuality = true;
    bool bootstrapLoading = false;
    std::vector<std::string> assetBundlesToLoad;
    std::vector<std::string> assetBundlesVariantToLoad;
    std::string basePath;
    bool refSpriteManagerInstantiate = false;
    platform::Ref<platform::Node> refSpriteManagerInstance;
    platform::Ref<platform::Node> refSpriteManagerLight;
    float splashscreenDisplayTime = 0.5f;
    platform::ActionList callbackReady;
    std::optional<GameVersionData> configIni;
    std::vector<MyAssetBundle> assetBundles;
    int vRamMinForHD = 98;

    void awake() override;
    void start() override;
    void onApplicationQuit() override;

    // Scenes
    static void LoadLevel(const std::string& id,
                          platform::LoadSceneMode sceneMode = platform::LoadSceneMode::Single);
    platform::Task LoadScene(std::string id,
                             platform::LoadSceneMode sceneMode = platform::LoadSceneMode::Single);
    platform::Task UnloadScene(std::string id);

    void SetQuality(const std::string& suffix);

    // Templates: a template is the root node of a prefab. None when there is nothing to copy.
    platform::Node* InstantiateTemplate(const platform::Node* templateNode);
    // The prefab of that name in the "prefabs" bundle; valid while that bundle stays loaded.
    [[nodiscard]] const platform::Node* GetTemplate(const std::string& templateName) const;
    void InstantiateRefSpriteManager();

    // Load-function queue
    void AddLoadFunctionToQueue(Callback_load func);
    int StartLoadFunctionQueue(Callback_OperationDone cbk);
    void StopLoadFunctionQueue();

    void iOSMemoryWarningReceiver(const std::string& msg);

    // Asset bundles
    platform::Task LoadAssetBundles(std::string name, bool withVariant);
    void UnloadAssetBundles(const std::string& name, bool withVariant, bool allObjects);
    platform::Task LoadAssetBundlesServer(std::string name);
    void UnloadAssetBundlesServer(const std::string& name, bool allObjects);
    platform::Task scheduleDownload();
    void loadFirstAssetBundles(Callback_OperationDone cbk);
    [[nodiscard]] bool checkAssetBundleIsLoaded(const std::string& name) const;
    bool checkAllAssetBundlesIsLoaded(int& nbLoaded, int& nbTotal) const;

private:
    platform::Task StartUp();
    void ChooseQuality();
    void NextStepCheckServerFiles(bool isDone);
    void LoadVersionData();
    // basePath + name, with "." and the quality in lower case for a variant.
    [[nodiscard]] std::string LocalBundleUrl(const std::string& name, bool withVariant) const;
    [[nodiscard]] const MyAssetBundle* FindServerBundle(const std::string& name) const;
    // Logs "Start Download" and downloads the entry; takes a copy, the registry may change
    // meanwhile.
    static platform::Task DownloadServerBundle(MyAssetBundle entry);
};

}  // namespace VantorGameEngine
