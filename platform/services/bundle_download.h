#pragma once
// Asset bundles by address and version, read off the frame where the host can
// (platform/core/background_work.h), polled once per frame.
//
// An address is either an "http://" or "https://" URL, fetched by the host's HTTP client
// within a connect and a total time limit (platform/services/http_get.h), or a file in the
// streaming assets folder (a plain path or a "file://" URL; anything outside that folder is
// refused). Downloads are cached in <persistent data>/bundle-cache, one file per address and
// version, written atomically; a later request for the same address and version reads the cached
// file instead. A cached file that no longer reads as a bundle is kept aside with a ".bad" suffix
// and fetched again.
//
//   auto download = BundleDownloads::start(url, 3);
//   co_await wait::until(download);
//   if (!download->error().empty()) { ... } else { use(download->bundle()); }

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/async_operation.h"
#include "platform/core/engine_system.h"
#include "platform/services/asset_bundle.h"

namespace platform {

struct BundleDownloadLimits {
    std::chrono::milliseconds connect{10'000};
    std::chrono::milliseconds total{120'000};
};

namespace detail {
// What the worker of one request shares with the main thread.
struct BundleWork;
}  // namespace detail

// One request. Progress and completion change only when the frame polls it.
class BundleDownload final : public AsyncOperation {
public:
    using Header = std::pair<std::string, std::string>;

    ~BundleDownload() override;
    BundleDownload(const BundleDownload&) = delete;
    BundleDownload& operator=(const BundleDownload&) = delete;

    [[nodiscard]] const std::string& url() const { return url_; }
    [[nodiscard]] int version() const { return version_; }
    // Empty on success. A time limit that ran out reads "... timed out ...".
    [[nodiscard]] const std::string& error() const { return error_; }
    // Headers of the final HTTP response, in order; none for files and cached copies.
    [[nodiscard]] const std::vector<Header>& responseHeaders() const { return headers_; }
    // The bundle once done without error; none otherwise.
    [[nodiscard]] const std::shared_ptr<AssetBundle>& bundle() const { return bundle_; }

    // Main thread: copies the worker's progress and completes once the worker has finished.
    void poll();

private:
    friend class BundleDownloads;
    BundleDownload(std::string url, int version, std::shared_ptr<detail::BundleWork> work);

    std::string url_;
    int version_;
    std::shared_ptr<detail::BundleWork> work_;
    std::future<void> worker_;
    std::string error_;
    std::vector<Header> headers_;
    std::shared_ptr<AssetBundle> bundle_;
};

// The bundle service of the running application.
class BundleDownloads final : public EngineSystem {
public:
    // Starts fetching (url, version) for the running application.
    static std::shared_ptr<BundleDownload> start(const std::string& url, int version);
    // Removes every cached bundle file.
    static void clearCache();
    // Applies to downloads started afterwards.
    static void setLimits(BundleDownloadLimits limits);

    [[nodiscard]] static std::filesystem::path cacheFolder();

    // What a transfer of `url` may be redirected to: one that starts on https stays on it,
    // so that a network in the middle cannot send it to http and swap the bundle there.
    [[nodiscard]] static const char* redirectProtocolsFor(std::string_view url);

    void pollEvents(Application& app) override;

private:
    static BundleDownloads& ofRunningApplication();

    BundleDownloadLimits limits_;
    std::vector<std::weak_ptr<BundleDownload>> inFlight_;
};

}  // namespace platform
