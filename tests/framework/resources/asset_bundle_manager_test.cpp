/*
 * Drives bundle loading through the manager's tasks and checks what ends up in the static cache of
 * AssetBundleManager. A download is started as a task, frames are stepped until it ends, and the
 * cache is then queried with the same URL and version. Later tests go through the ResourceManager
 * calls on top of that, which build the URL from a name, a quality suffix and the bootstrap
 * setting, or take it from the server registry. The log is the second witness, for failures and
 * for the order of downloads.
 */
#include "framework/resources/asset_bundle_manager.h"

#include "../../platform/services/loopback_http_server.h"
#include "platform/services/bundle_download.h"
#include "resources_fixture.h"

namespace VantorGameEngine {
namespace {

using platform::testing_support::sampleBundle;

class AssetBundleManagerTest : public ResourcesTest {
protected:
    AssetBundleManagerTest() : manager(addManager()) {}

    // Runs the download task to its end.
    void download(const std::string& url, int version) {
        // The assertion below leaves only this helper when the task does not finish, so a caller's
        // own checks still run afterwards.
        const platform::TaskHandle task =
            manager->startTask(AssetBundleManager::downloadAssetBundle(url, version));
        ASSERT_TRUE(stepUntil([&] { return task.isDone(); })) << url;
    }

    // The cache is keyed by the full URL, so lookups have to use the same base path as the
    // download did.
    [[nodiscard]] std::string local(const std::string& name) const {
        return manager->basePath + name;
    }

    ResourceManager* manager;
};

// Each version is an entry of its own. Loading version 2 does not replace version 1, and unloading
// version 1 leaves version 2 cached.
TEST_F(AssetBundleManagerTest, CachesByUrlAndVersion) {
    writeStreaming("ui.hd", sampleBundle());
    download(local("ui.hd"), 1);
    ASSERT_NE(AssetBundleManager::getAssetBundle(local("ui.hd"), 1), nullptr);
    EXPECT_EQ(AssetBundleManager::getAssetBundle(local("ui.hd"), 2), nullptr);
    download(local("ui.hd"), 2);
    EXPECT_NE(AssetBundleManager::getAssetBundle(local("ui.hd"), 2),
              AssetBundleManager::getAssetBundle(local("ui.hd"), 1));

    AssetBundleManager::Unload(local("ui.hd"), 1, true);
    EXPECT_EQ(AssetBundleManager::getAssetBundle(local("ui.hd"), 1), nullptr);
    EXPECT_NE(AssetBundleManager::getAssetBundle(local("ui.hd"), 2), nullptr);
    AssetBundleManager::Unload(local("other"), 1, false);  // not cached: nothing happens
    AssetBundleManager::UnloadAll();
    // A second call finds the cache already empty and must do no harm.
    AssetBundleManager::UnloadAll();
    EXPECT_EQ(AssetBundleManager::getAssetBundle(local("ui.hd"), 2), nullptr);
}

TEST_F(AssetBundleManagerTest, ACachedKeyCostsOneFrameAndNoPlatformCall) {
    writeStreaming("ui", sampleBundle());
    download(local("ui"), 1);
    // With the file gone, a second read from disk would fail and be logged. The missing error
    // below therefore shows that the cached bundle was used.
    std::filesystem::remove(assets / "streaming/ui");
    const platform::TaskHandle again =
        manager->startTask(AssetBundleManager::downloadAssetBundle(local("ui"), 1));
    // Even a cached key does not finish in the starting call; the task waits for a frame first.
    EXPECT_FALSE(again.isDone());
    h.step(2);  // the wait started outside a frame
    EXPECT_TRUE(again.isDone());
    EXPECT_FALSE(h.log().containsError("WWW download:"));
}

TEST_F(AssetBundleManagerTest, FailuresEndTheTaskWithTheUrlAndCacheNothing) {
    std::vector<std::uint8_t> damaged = sampleBundle();
    // Flipping the last byte breaks the checksum of an entry, so the file is found and opened but
    // its content is refused.
    damaged.back() ^= 0xFF;
    writeStreaming("damaged", damaged);
    const struct {
        std::string url;
        std::string error;
    } cases[] = {
        {local("damaged"),
         local("damaged") + ": entry data/marker.txt is damaged (CRC-32 mismatch)"},
        {local("../escape"), "bundle path outside the streaming assets folder"},
    };
    for (const auto& c : cases) {
        download(c.url, 1);
        // The logged text is put together from a fixed prefix, the specific error and the URL, in
        // that order. For the damaged file the error itself begins with the URL, so it appears
        // twice.
        EXPECT_TRUE(
            h.log().containsError("Task ended by an error: WWW download:" + c.error + " " + c.url))
            << c.url;
        EXPECT_EQ(AssetBundleManager::getAssetBundle(c.url, 1), nullptr);
    }
}

TEST_F(AssetBundleManagerTest, ATimeOutIsLoggedAndCachesNothing) {
    // A time-out is kept apart from the other failures: it is logged as information, without the
    // "WWW download:" error, and leaves no cache entry. The limits are a fraction of a second to
    // keep the test short.
    platform::testing_support::LoopbackHttpServer server(
        [](const std::string&) { return platform::testing_support::HttpReply{}; }, true);
    platform::BundleDownloads::setLimits(
        {std::chrono::milliseconds(100), std::chrono::milliseconds(200)});
    download(server.url("/ui"), 1);
    EXPECT_TRUE(h.log().containsInfo("Time out Asset Bundles"));
    EXPECT_FALSE(h.log().containsError("WWW download:"));
    EXPECT_EQ(AssetBundleManager::getAssetBundle(server.url("/ui"), 1), nullptr);
}

TEST_F(AssetBundleManagerTest, LocalBundlesFollowTheQualityAndBootstrapSettings) {
    writeStreaming("ui.sd", sampleBundle());
    manager->SetQuality("SD");

    // The true argument asks for the quality variant, so "ui" with SD becomes "ui.sd". While
    // bootstrapLoading is off the path is logged, but the task ends at once and nothing is cached.
    const platform::TaskHandle off = manager->startTask(manager->LoadAssetBundles("ui", true));
    EXPECT_TRUE(off.isDone());
    EXPECT_TRUE(h.log().containsInfo("Load " + local("ui.sd")));
    EXPECT_EQ(AssetBundleManager::getAssetBundle(local("ui.sd"), 1), nullptr);

    manager->bootstrapLoading = true;
    const platform::TaskHandle on = manager->startTask(manager->LoadAssetBundles("ui", true));
    ASSERT_TRUE(stepUntil([&] { return on.isDone(); }));
    EXPECT_NE(AssetBundleManager::getAssetBundle(local("ui.sd"), 1), nullptr);
    manager->UnloadAssetBundles("ui", true, false);
    EXPECT_EQ(AssetBundleManager::getAssetBundle(local("ui.sd"), 1), nullptr);
}

TEST_F(AssetBundleManagerTest, ServerRegistryChecksAndSchedule) {
    int loaded = -1, total = -1;
    // With bootstrapLoading off the check runs over a fixed list of eight bundles. With it on, the
    // registry is counted instead, and an empty registry counts as fully loaded with a total of 0.
    EXPECT_FALSE(manager->checkAllAssetBundlesIsLoaded(loaded, total));
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(total, 8);
    manager->bootstrapLoading = true;
    EXPECT_TRUE(manager->checkAllAssetBundlesIsLoaded(loaded, total));
    EXPECT_EQ(total, 0);
    EXPECT_FALSE(manager->checkAssetBundleIsLoaded("characters"));

    for (const char* name : {"characters", "weapons", "characters_icon"}) {
        writeStreaming(name, sampleBundle(name));
        ResourceManager::MyAssetBundle entry;
        entry.assetBundleDescriptor.BundleName = name;
        entry.assetBundleDescriptor.version = 3;
        entry.assignAssetBundle(local(name));
        manager->assetBundles.push_back(entry);
    }
    manager->bootstrapLoading = false;
    bool answered = false;
    // The callback is answered inside this call, before the downloads have finished. That is why
    // the test then steps until "weapons", the last of the three to start, has arrived.
    manager->loadFirstAssetBundles([&](bool done) { answered = done; });
    EXPECT_TRUE(answered);
    ASSERT_TRUE(stepUntil([&] { return manager->checkAssetBundleIsLoaded("weapons"); }));
    // The fixed schedule's order, not the registry's.
    const auto lines = h.log().lines();
    std::vector<std::string> started;
    for (const auto& line : lines) {
        // The prefix "Start Download " is 15 characters long, so the rest of the line is the
        // bundle name.
        if (line.text.starts_with("Start Download ")) started.push_back(line.text.substr(15));
    }
    EXPECT_EQ(started, (std::vector<std::string>{"characters", "characters_icon", "weapons"}));
    EXPECT_FALSE(manager->checkAllAssetBundlesIsLoaded(loaded, total));
    EXPECT_EQ(loaded, 2);  // "characters_cut" is the first one missing
    manager->bootstrapLoading = true;
    // The same three bundles now count as complete, because the check follows the registry again.
    // Under the fixed list the count had stopped at 2, leaving out "weapons" although it was
    // loaded.
    EXPECT_TRUE(manager->checkAllAssetBundlesIsLoaded(loaded, total));
    EXPECT_EQ(loaded, 3);
    manager->UnloadAssetBundlesServer("weapons", true);
    EXPECT_FALSE(manager->checkAssetBundleIsLoaded("weapons"));
}

}  // namespace
}  // namespace VantorGameEngine
