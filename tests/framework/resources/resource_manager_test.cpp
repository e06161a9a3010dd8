/*
 * Checks the ResourceManager from start-up to scene loading and the queue of load functions.
 * Start-up tests script the device and write files first, then add the manager and step frames
 * until callbackReady fires. Scene tests follow task handles in the same way. The queue tests need
 * no frames: each load function receives a done callback, and calling it moves the queue on, so
 * control passes back and forth between the manager and the test's loaders.
 */
#include "framework/resources/resource_manager.h"

#include "framework/resources/loading_menu_hooks.h"
#include "framework/services/menu_lock_hook.h"
#include "resources_fixture.h"

namespace VantorGameEngine {
namespace {

// One device and the result expected from it. The forced field is what forceQuality should hold
// after start-up, not an input.
struct QualityCase {
    int width, height, vram, ram;
    bool etc2;
    const char* quality;
    bool forced;
};

TEST(ResourceManagerQuality, FollowsScreenAndMemory) {
    // The memory threshold is 98 with ETC2 and three times that, 294, without it. In the third row
    // half of 150 is 75, below 98, so SD is chosen and also forced; in the fourth the video memory
    // of 97 is one short, which gives SD without forcing it. The last two rows sit on either side
    // of 294, and reaching it exactly is enough for HD.
    const QualityCase cases[] = {
        {1136, 640, 200, 512, true, "SD", false},  // 727,040 pixels: not more than 1136 x 640
        {1137, 640, 200, 512, true, "HD", false},
        {2048, 1536, 200, 150, true, "SD", true},  // half the RAM is below the threshold
        {2048, 1536, 97, 4096, true, "SD", false},
        {2048, 1536, 293, 4096, false, "SD", false},  // without ETC2 the threshold is 294
        {2048, 1536, 294, 4096, false, "HD", false},
    };
    for (const QualityCase& c : cases) {
        // Every row gets a new folder and harness, so the quality chosen and the lines logged for
        // one device cannot satisfy the checks of the next.
        platform::testing_support::TempFolder assets;
        platform::Harness h(resourcesHarnessOptions(assets, c.width, c.height));
        registerResourcesTypes();
        platform::DeviceInfo device = editorDevice();
        device.graphicsMemoryMB = c.vram;
        device.systemMemoryMB = c.ram;
        device.supportsEtc2Rgba8 = c.etc2;
        platform::DeviceInfo::script(device);
        platform::Scenes::create("Main");
        auto* manager = platform::Node::create("Resources")->addComponent<ResourceManager>();
        // Cleared before the first step so that the device decides the quality. A true value
        // afterwards was set by the manager itself.
        manager->forceQuality = false;
        h.step();
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height) +
                                  " vram " + std::to_string(c.vram) + " ram " +
                                  std::to_string(c.ram);
        EXPECT_EQ(manager->assetQuality, c.quality) << label;
        EXPECT_EQ(manager->forceQuality, c.forced) << label;
        EXPECT_EQ(manager->vRamMinForHD, c.etc2 ? 98 : 294) << label;
        EXPECT_TRUE(h.log().containsInfo("Set quality " + std::string(c.quality))) << label;
        // The scripted device is static state that outlives the harness, so it is put back here.
        // The checks above are non-fatal, which means a failing row still reaches this line.
        platform::DeviceInfo::script(std::nullopt);
    }
}

TEST_F(ResourcesTest, EditorStartUpWaitsTheSplashThenFiresReadyOnce) {
    ResourceManager* manager = addManager();
    int ready = 0;
    manager->callbackReady.addListener([&] { ++ready; });
    // No such file is written. In the editor with bootstrapLoading off the list is not loaded, so
    // start-up completes without it and the "Load" line stays absent.
    manager->assetBundlesToLoad = {"ui"};
    h.step();
    EXPECT_TRUE(h.log().containsInfo("VRAM available: 200"));
    EXPECT_TRUE(h.log().containsInfo("RAM available 512"));
    EXPECT_TRUE(h.log().containsInfo("Set quality HD"));
    EXPECT_TRUE(h.log().containsInfo("Current Asset Version 1"));
    // The first step has already chosen the quality and logged the version, yet ready is held back
    // by the splash wait. The 40 further frames cover that wait and would also show a second call.
    EXPECT_EQ(ready, 0);
    h.step(40);
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(h.log().containsInfo("Load " + manager->basePath + "ui"));
    EXPECT_EQ(manager->basePath, h.app().config().streamingAssetsPath + "/");
}

TEST_F(ResourcesTest, DeviceStartUpLoadsTheListedBundlesAndTheirTemplates) {
    platform::DeviceInfo device = editorDevice();
    // Outside the editor the manager cannot go without bundles: it finds bootstrapLoading off,
    // logs an error and switches it on itself.
    device.isEditor = false;
    platform::DeviceInfo::script(device);
    platform::BundleWriter prefabs;
    prefabs.add("prefabs/Coin.json", platform::BundleEntryType::Prefab,
                std::string_view(R"({"name": "Coin"})"));
    writeStreaming("prefabs", prefabs.finish());
    // The variant list holds the bare name "chars"; the HD quality adds the suffix, so the file
    // has to be called chars.hd. The plain list uses its names unchanged.
    writeStreaming("chars.hd", platform::testing_support::sampleBundle());
    ResourceManager* manager = addManager();
    manager->assetBundlesToLoad = {"prefabs"};
    manager->assetBundlesVariantToLoad = {"chars"};
    int ready = 0;
    manager->callbackReady.addListener([&] { ++ready; });
    ASSERT_TRUE(stepUntil([&] { return ready == 1; }));

    EXPECT_TRUE(h.log().containsError("You forgot to set bootstraploading, doing for you!"));
    EXPECT_TRUE(manager->bootstrapLoading);
    EXPECT_TRUE(h.log().containsInfo("Load " + manager->basePath + "chars.hd"));
    EXPECT_NE(AssetBundleManager::getAssetBundle(manager->basePath + "chars.hd", 1), nullptr);
    ASSERT_NE(manager->GetTemplate("Coin"), nullptr);
    EXPECT_EQ(manager->GetTemplate("Bullet"), nullptr);

    platform::Node* original = platform::Node::create("Coin");
    // With bundles in use the node serves for its name, which selects the template to copy.
    // "Bullet" has no template in the bundle, so the same call gives null for it even though the
    // node exists.
    platform::Node* copy = manager->InstantiateTemplate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->name(), "Coin(Clone)");
    EXPECT_EQ(manager->InstantiateTemplate(platform::Node::create("Bullet")), nullptr);

    // Quitting drops both the cached bundles and the templates that came from them.
    manager->onApplicationQuit();
    EXPECT_EQ(AssetBundleManager::getAssetBundle(manager->basePath + "chars.hd", 1), nullptr);
    EXPECT_EQ(manager->GetTemplate("Coin"), nullptr);
}

TEST_F(ResourcesTest, VersionDataSetsTheStreamingAssetsVersion) {
    std::filesystem::create_directories(assets / "resources");
    // The file has to exist before addManager(), because the parsed result is checked right after
    // it.
    platform::writeFileAtomically(
        assets / "resources/GameVersionData.json",
        std::string_view(R"({"gameVersion": "1.2.0", "streamingAssetsVersion": 7})"));
    ResourceManager* manager = addManager();
    ASSERT_TRUE(manager->configIni.has_value());
    EXPECT_EQ(manager->configIni->gameVersion, "1.2.0");
    EXPECT_EQ(manager->StreamingAssetsVersion, 7);
}

// A refused version_code discards the data as a whole: configIni stays empty and is not partly
// filled.
TEST_F(ResourcesTest, VersionDataForAnotherSaveFormatIsAnError) {
    std::filesystem::create_directories(assets / "resources");
    platform::writeFileAtomically(assets / "resources/GameVersionData.json",
                                  std::string_view(R"({"version_code": 63})"));
    ResourceManager* manager = addManager();
    EXPECT_FALSE(manager->configIni.has_value());
    EXPECT_TRUE(h.log().containsError("version_code"));
}

// Missing data is logged but does not stop the manager, which keeps its default streaming version
// of 1.
TEST_F(ResourcesTest, MissingVersionDataIsAnErrorAndKeepsVersionOne) {
    ResourceManager* manager = addManager();
    EXPECT_FALSE(manager->configIni.has_value());
    EXPECT_EQ(manager->StreamingAssetsVersion, 1);
    EXPECT_TRUE(h.log().containsError("Cannot load GameVersionData: "));
}

TEST_F(ResourcesTest, LoadsAndUnloadsScenesThroughTasks) {
    std::filesystem::create_directories(assets / "scenes");
    platform::writeFileAtomically(assets / "scenes/Shop.json",
                                  std::string_view(R"({"nodes": [{"name": "Till"}]})"));
    ResourceManager* manager = addManager();

    // "Main" is already loaded, so the task ends in the starting call and logs no load line.
    // Unloading a scene that is not loaded ends just as early.
    const platform::TaskHandle loaded = manager->startTask(manager->LoadScene("Main"));
    EXPECT_TRUE(loaded.isDone());
    EXPECT_FALSE(h.log().containsInfo("Load scene: Main"));
    EXPECT_TRUE(manager->startTask(manager->UnloadScene("Nowhere")).isDone());

    // Additive mode is what keeps "Main" loaded next to "Shop".
    const platform::TaskHandle load =
        manager->startTask(manager->LoadScene("Shop", platform::LoadSceneMode::Additive));
    EXPECT_TRUE(h.log().containsInfo("Load scene: Shop"));
    ASSERT_TRUE(stepUntil([&] { return load.isDone(); }));
    EXPECT_TRUE(platform::Scenes::isLoaded("Shop"));
    EXPECT_TRUE(platform::Scenes::isLoaded("Main"));

    const platform::TaskHandle unload = manager->startTask(manager->UnloadScene("Shop"));
    ASSERT_TRUE(stepUntil([&] { return unload.isDone(); }));
    EXPECT_FALSE(platform::Scenes::isLoaded("Shop"));
}

// Load functions that record their calls and answer as told.
struct Loader {
    // Points to the test's vector, so several loaders write into one shared list and their order
    // can be compared.
    std::vector<int>* calls;
    int id;
    bool result = true;
    // Answers before it returns, so a queue of such loaders runs to its end inside the call that
    // starts it.
    void Run(Callback_OperationDone done) {
        calls->push_back(id);
        done(result);
    }
};

class LoadQueueTest : public ResourcesTest {
protected:
    LoadQueueTest() {
        // The hooks are global and capture this fixture, so the destructor has to remove them
        // before the counters they write to are gone.
        loadingMenuHooks = {[this] { ++shown; }, [this] { ++hidden; }};
        MenuLockHook::Install([](bool) {}, [this] { ++unlocked; });
        manager = addManager();
    }
    ~LoadQueueTest() override {
        loadingMenuHooks = {};
        MenuLockHook::Uninstall();
    }

    int shown = 0, hidden = 0, unlocked = 0;
    ResourceManager* manager = nullptr;
    std::vector<int> calls;
};

TEST_F(LoadQueueTest, RunsEachFunctionOnceInOrderThenReportsDone) {
    Loader a{&calls, 1}, b{&calls, 2};
    manager->AddLoadFunctionToQueue({&a, &Loader::Run});
    manager->AddLoadFunctionToQueue({&b, &Loader::Run});
    // The same object and method pair is already queued, so this third request is dropped and the
    // size stays 2.
    manager->AddLoadFunctionToQueue({&a, &Loader::Run});
    EXPECT_EQ(manager->functionQueue.size(), 2u);
    int steps = 0;
    manager->cbkProgressOneStep = [&] { ++steps; };
    std::vector<bool> results;
    manager->StartLoadFunctionQueue([&](bool done) { results.push_back(done); });
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(results, std::vector<bool>{true});
    // Two functions give three progress steps, one more than the number that ran.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(manager->stepCheckServerFiles, 0);
    EXPECT_FALSE(manager->functionQueueLoadIsStarted);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(unlocked, 1);
}

// The step in the message counts from 1: the second loader answers false, so step 2 is reported.
// The third is never called, and the queue is emptied so that a later start does not pick it up.
TEST_F(LoadQueueTest, AFailureReportsItsStepAndDropsTheRest) {
    Loader a{&calls, 1}, b{&calls, 2, false}, c{&calls, 3};
    for (Loader* l : {&a, &b, &c}) manager->AddLoadFunctionToQueue({l, &Loader::Run});
    std::vector<bool> results;
    manager->StartLoadFunctionQueue([&](bool done) { results.push_back(done); });
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(h.log().containsError("ERROR: Check Server Files failed at step: 2"));
    EXPECT_TRUE(manager->functionQueue.empty());
    EXPECT_FALSE(manager->functionQueueLoadIsStarted);
    EXPECT_EQ(hidden, 2);  // the failure, then the stop
    EXPECT_EQ(unlocked, 1);
}

TEST_F(LoadQueueTest, StartingARunningQueueOnlyRefreshesTheCount) {
    Callback_OperationDone pending;
    Loader later{&calls, 2};
    // Keeps the done callback instead of calling it, which leaves the queue in the middle of a
    // function until the test answers.
    struct Waiting {
        Callback_OperationDone* pending;
        void Run(Callback_OperationDone done) { *pending = std::move(done); }
    } waiting{&pending};
    manager->AddLoadFunctionToQueue({&waiting, &Waiting::Run});
    std::vector<bool> results;
    EXPECT_EQ(manager->StartLoadFunctionQueue([&](bool done) { results.push_back(done); }), 1);
    manager->AddLoadFunctionToQueue({&later, &Loader::Run});
    // The queue is still running, so this start does not replace the first done callback; the one
    // passed here would fail the test if it were called. It does show the loading menu again,
    // which brings the count to 2.
    EXPECT_EQ(
        manager->StartLoadFunctionQueue([&](bool) { ADD_FAILURE() << "second callback kept"; }), 1);
    EXPECT_EQ(shown, 2);
    // Answering the held callback resumes the queue, which runs the function added meanwhile and
    // then reports to the first caller. The waiting function records no id, so only 2 is in the
    // list.
    pending(true);
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(LoadQueueTest, TheDoneCallbackMayStartTheNextQueue) {
    Loader a{&calls, 1}, b{&calls, 2};
    manager->AddLoadFunctionToQueue({&a, &Loader::Run});
    std::vector<bool> results;
    // The manager has to clear its running state before it calls this. Otherwise the nested start
    // would count as a start of a running queue and its callback would be dropped.
    manager->StartLoadFunctionQueue([&](bool) {
        manager->AddLoadFunctionToQueue({&b, &Loader::Run});
        manager->StartLoadFunctionQueue([&](bool done) { results.push_back(done); });
    });
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(results, std::vector<bool>{true});
}

// Setting a state only stores it, and a repeated name overwrites the earlier value. The callback
// is told the result on each check, so three checks give three entries however many states were
// set. With no requests at all the answer is true.
TEST_F(ResourcesTest, RequestBoolsAreAllTrueOnlyWhenEveryStateIs) {
    ResourceManager::RequestBools requests;
    std::vector<bool> told;
    requests.callback = [&](bool all) { told.push_back(all); };
    EXPECT_TRUE(requests.RequestsCheck());
    requests.SetRequestState("a", false);
    requests.SetRequestState("b", true);
    EXPECT_FALSE(requests.RequestsCheck());
    requests.SetRequestState("a", true);
    EXPECT_TRUE(requests.RequestsCheck());
    EXPECT_EQ(told, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace VantorGameEngine
