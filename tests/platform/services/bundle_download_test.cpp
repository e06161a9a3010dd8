/*
 * Runs bundle downloads from start to finish against an HTTP server on the loopback interface and
 * against files in a temporary assets folder. The fixture owns that folder and a Harness built on
 * it, and finish() starts a download and steps frames until it is done. Tests then look at the
 * bundle, the error text, the cache folder and the number of requests the server saw. That count
 * is what tells a cached answer from a fetched one.
 */
#include "platform/services/bundle_download.h"

#include <gtest/gtest.h>

#include "bundle_test_files.h"
#include "loopback_http_server.h"
#include "platform/services/atomic_file.h"
#include "platform/testing/harness.h"
#include "temp_folder.h"

namespace platform {
namespace {

using testing_support::asText;
using testing_support::HttpReply;
using testing_support::LoopbackHttpServer;
using testing_support::sampleBundle;

std::string markerOf(const BundleDownload& download) {
    // Returning the error as text makes a failed comparison print why the download failed, and
    // avoids using a null bundle.
    if (!download.bundle()) return "no bundle: " + download.error();
    const auto bytes = download.bundle()->loadAsset<BundleBytes>("data/marker.txt");
    return {bytes->bytes.begin(), bytes->bytes.end()};
}

HarnessOptions optionsFor(const testing_support::TempFolder& assets) {
    HarnessOptions options;
    options.assetsPath = assets.path().string();
    return options;
}

class BundleDownloadTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the assets folder exists before its path goes
    // into the harness options. Declaring h first would pass on a folder that is not yet
    // constructed.
    BundleDownloadTest() : h(optionsFor(assets)) {
        std::filesystem::create_directories(assets / "streaming");
    }

    // Frames until the worker thread has finished, in real time.
    std::shared_ptr<BundleDownload> finish(const std::string& url, int version) {
        auto download = BundleDownloads::start(url, version);
        // Ten seconds bounds a download that never ends. The steady clock is used because a change
        // of the wall clock must not shorten or stretch the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!download->isDone() && std::chrono::steady_clock::now() < deadline) {
            h.step();
            // The pause gives the worker real time to make progress. Frames alone could spin
            // through many steps before any bytes arrive.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A timeout is a non-fatal failure, so the unfinished download is still returned and the
        // caller's own checks run too.
        EXPECT_TRUE(download->isDone()) << url;
        return download;
    }

    testing_support::TempFolder assets;
    Harness h;
};

TEST_F(BundleDownloadTest, DownloadsOverHttpWithHeadersAndCachesByVersion) {
    std::string served = "v1";
    // The handler holds served by reference, so changing the string later changes what the next
    // request gets without a new server.
    LoopbackHttpServer server([&](const std::string&) {
        return HttpReply{200, asText(sampleBundle(served)), {{"X-Bundle", "ui"}}};
    });
    const auto first = finish(server.url("/ui.hd"), 1);
    ASSERT_EQ(first->error(), "");
    EXPECT_EQ(markerOf(*first), "v1");
    EXPECT_FLOAT_EQ(first->progress(), 1);
    EXPECT_NE(std::find(first->responseHeaders().begin(), first->responseHeaders().end(),
                        BundleDownload::Header{"X-Bundle", "ui"}),
              first->responseHeaders().end());

    served = "v2";
    EXPECT_EQ(markerOf(*finish(server.url("/ui.hd"), 1)), "v1");  // from the cache
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(markerOf(*finish(server.url("/ui.hd"), 2)), "v2");  // another version fetches again
    EXPECT_EQ(server.requests(), 2);

    // With the cache gone, version 1 has to be fetched anew. The server hands out v2 by now, so
    // the result differs from the earlier version 1 and the count rises to 3.
    BundleDownloads::clearCache();
    EXPECT_EQ(markerOf(*finish(server.url("/ui.hd"), 1)), "v2");
    EXPECT_EQ(server.requests(), 3);
}

TEST_F(BundleDownloadTest, RefusesADamagedDownloadAndCachesNothing) {
    std::vector<std::uint8_t> damaged = sampleBundle();
    damaged.back() ^= 0xFF;
    LoopbackHttpServer server([&](const std::string&) {
        return HttpReply{200, asText(damaged), {}};
    });
    const std::string url = server.url("/ui.sd");
    const auto download = finish(url, 1);
    EXPECT_EQ(download->bundle(), nullptr);
    EXPECT_EQ(download->error(), url + ": entry data/marker.txt is damaged (CRC-32 mismatch)");
    // The cache folder may be absent or present but empty, and either one means nothing was
    // stored.
    EXPECT_FALSE(std::filesystem::exists(BundleDownloads::cacheFolder()) &&
                 !std::filesystem::is_empty(BundleDownloads::cacheFolder()));
    // The same address and version must reach the server a second time, which shows that the
    // refused bytes were not remembered.
    finish(url, 1);
    EXPECT_EQ(server.requests(), 2);
}

TEST_F(BundleDownloadTest, ADamagedCachedCopyIsKeptAsideAndFetchedAgain) {
    LoopbackHttpServer server([&](const std::string&) {
        return HttpReply{200, asText(sampleBundle()), {}};
    });
    finish(server.url("/ui"), 1);
    // One download has been cached, so the first directory entry is its file. The path is copied
    // here because the iterator that holds it is a temporary.
    const auto cached = std::filesystem::directory_iterator(BundleDownloads::cacheFolder())->path();
    writeFileAtomically(cached, std::string_view("garbage"));
    // The caller sees no error: the cached copy is refused, moved to a .bad name and replaced by a
    // second request within the same download.
    const auto again = finish(server.url("/ui"), 1);
    EXPECT_EQ(again->error(), "");
    EXPECT_EQ(server.requests(), 2);
    EXPECT_TRUE(std::filesystem::exists(cached.string() + ".bad"));
    EXPECT_EQ(h.log().count("Cached bundle refused, downloading again: " + server.url("/ui")), 1);
}

TEST_F(BundleDownloadTest, FollowsARedirectButNeverFromHttpsDownToHttp) {
    LoopbackHttpServer server([&](const std::string& path) {
        // The handler uses server inside its own initialiser. That works because it runs when a
        // request arrives, after construction.
        if (path == "/old") return HttpReply{302, "", {{"Location", server.url("/ui")}}};
        return HttpReply{200, asText(sampleBundle("moved")), {}};
    });
    EXPECT_EQ(markerOf(*finish(server.url("/old"), 1)), "moved");
    // The rule is checked on the protocol list itself, so neither of these addresses is contacted.
    EXPECT_STREQ(BundleDownloads::redirectProtocolsFor("http://bundles.example/ui"), "http,https");
    EXPECT_STREQ(BundleDownloads::redirectProtocolsFor("https://bundles.example/ui"), "https");
}

TEST_F(BundleDownloadTest, ReportsHttpErrors) {
    LoopbackHttpServer server([](const std::string&) { return HttpReply{404, "no", {}}; });
    EXPECT_EQ(finish(server.url("/missing"), 1)->error(), "HTTP error 404");
}

TEST_F(BundleDownloadTest, ASilentServerRunsIntoTheTimeLimit) {
    LoopbackHttpServer server([](const std::string&) { return HttpReply{}; }, true);
    // Both limits lie far below the ten seconds finish() allows, so the download must end with its
    // own error before the helper gives up.
    BundleDownloads::setLimits({std::chrono::milliseconds(200), std::chrono::milliseconds(300)});
    const auto download = finish(server.url("/slow"), 1);
    EXPECT_NE(download->error().find("timed out"), std::string::npos) << download->error();
    EXPECT_EQ(download->bundle(), nullptr);
}

TEST_F(BundleDownloadTest, ReadsLocalBundlesOnlyFromTheStreamingAssetsFolder) {
    // The packed vector is a temporary that lives until the end of the statement, so the span
    // stays valid for the whole write.
    writeFileAtomically(assets / "streaming/ui.hd",
                        std::span<const std::uint8_t>(sampleBundle("local")));
    // This is a well-formed bundle that does exist, so the refusals below can be due to its
    // location alone.
    writeFileAtomically(assets / "outside", std::span<const std::uint8_t>(sampleBundle()));
    const std::string streaming = h.app().config().streamingAssetsPath;
    EXPECT_EQ(markerOf(*finish(streaming + "/ui.hd", 1)), "local");
    EXPECT_EQ(markerOf(*finish("file://" + streaming + "/ui.hd", 1)), "local");
    // Local files are read in place and leave no cached copy.
    EXPECT_FALSE(std::filesystem::exists(BundleDownloads::cacheFolder()));

    // The first path begins with the streaming folder as text but leads to assets/outside, so
    // comparing prefixes without resolving the dots would accept it. The second names the same
    // file directly.
    for (const std::string& url : {streaming + "/../outside", (assets / "outside").string()}) {
        const auto refused = finish(url, 1);
        EXPECT_EQ(refused->error(), "bundle path outside the streaming assets folder") << url;
        EXPECT_EQ(refused->bundle(), nullptr);
    }
    const auto missing = finish(streaming + "/none", 1);
    EXPECT_NE(missing->error().find(streaming + "/none"), std::string::npos) << missing->error();
}

}  // namespace
}  // namespace platform
