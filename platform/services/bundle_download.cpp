/*
 * Fetches a bundle on a background worker and hands the result to the main thread through a shared
 * BundleWork record. start() creates the record and the worker, which fills it from the cache,
 * over HTTP or from the streaming assets folder. pollEvents() calls poll(), which moves the
 * results out once the worker's future is ready. Until then the two sides share only the two
 * atomics. The service holds weak references, so dropping the last outside pointer to a download
 * destroys it and requests cancellation.
 */
#include "platform/services/bundle_download.h"

#include <cstdio>
#include <stdexcept>

#include "platform/core/application.h"
#include "platform/core/asset_reader.h"
#include "platform/core/background_work.h"
#include "platform/core/log.h"
#include "platform/services/atomic_file.h"
#include "platform/services/http_get.h"
#include "platform/services/system_lookup.h"

namespace platform {

struct detail::BundleWork {
    std::atomic<float> progress{0};
    std::atomic<bool> cancelled{false};
    // Written by the worker; read by the main thread once the worker has finished.
    std::string error;
    std::vector<BundleDownload::Header> headers;
    std::shared_ptr<AssetBundle> bundle;
    std::vector<std::string> problems;  // logged on the main thread
};

namespace {

// Copied on the main thread when the download starts, so the worker reads neither the
// application's configuration nor the service's limits, which setLimits may change meanwhile.
struct Request {
    std::string url;
    int version;
    std::filesystem::path streamingAssets;
    std::filesystem::path cacheFolder;
    BundleDownloadLimits limits;
};

bool isHttp(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

std::filesystem::path cachePathOf(const Request& request) {
    // FNV-1a keeps file names short and free of the URL's characters.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // The bytes are taken as unsigned: a signed char above 127 would sign-extend and give another
    // hash, hence another file name for the same URL.
    for (const unsigned char c : request.url) hash = (hash ^ c) * 0x100000001b3ull;
    char name[64];
    // The version is part of the name, so versions of one URL do not replace each other: version 3
    // gives sixteen hex digits, then ".3.bundle". The longest int still fits the buffer.
    std::snprintf(name, sizeof name, "%016llx.%d.bundle", static_cast<unsigned long long>(hash),
                  request.version);
    return request.cacheFolder / name;
}

// The cached bundle, or none; a damaged cached file is kept aside.
std::shared_ptr<AssetBundle> readCached(const std::filesystem::path& path, const Request& request,
                                        detail::BundleWork& work) {
    if (!std::filesystem::exists(path)) return nullptr;
    try {
        return std::make_shared<AssetBundle>(
            BundleArchive::parse(readFileBytes(path), path.string()));
    } catch (const std::exception& e) {
        work.problems.push_back("Cached bundle refused, downloading again: " + request.url + " (" +
                                e.what() + ")");
        // A failed move is only noted. The caller gets no bundle either way and goes on to
        // download.
        try {
            moveAsideAsBad(path);
        } catch (const FileError& moveError) {
            work.problems.push_back(moveError.what());
        }
        return nullptr;
    }
}

void fetchRemote(const Request& request, detail::BundleWork& work) {
    const std::filesystem::path cached = cachePathOf(request);
    work.bundle = readCached(cached, request, work);
    if (work.bundle) return;
    HttpResponse response = httpGet(request.url, request.limits.connect, request.limits.total,
                                    work.progress, work.cancelled);
    // Taken before the error check, so a failed request still exposes any headers the response
    // carried.
    work.headers = std::move(response.headers);
    if (!response.error.empty()) {
        work.error = std::move(response.error);
        return;
    }
    const std::vector<std::uint8_t>& bytes = response.body;
    // Parsed before caching so that a damaged download never enters the cache.
    work.bundle = std::make_shared<AssetBundle>(BundleArchive::parse(bytes, request.url));
    // A cache that cannot be written does not fail the download: the bundle is already parsed and
    // error stays empty. The next request simply has no cached copy to read.
    try {
        std::filesystem::create_directories(request.cacheFolder);
        writeFileAtomically(cached, std::span<const std::uint8_t>(bytes));
    } catch (const std::exception& e) {
        work.problems.push_back("Bundle not cached: " + request.url + " (" + e.what() + ")");
    }
}

void readLocal(const Request& request, detail::BundleWork& work) {
    const std::string path =
        request.url.starts_with("file://") ? request.url.substr(7) : request.url;
    // Both paths are resolved first, so symbolic links and ".." are gone before they are compared.
    // With folder /a/s, the path /a/s/../x resolves to /a/x, whose relative form "../x" starts
    // with ".." and is refused. An empty result means that no relative path exists between the
    // two.
    const std::filesystem::path folder = std::filesystem::weakly_canonical(request.streamingAssets);
    const std::filesystem::path file = std::filesystem::weakly_canonical(path);
    const std::filesystem::path inside = file.lexically_relative(folder);
    if (inside.empty() || *inside.begin() == "..") {
        work.error = "bundle path outside the streaming assets folder";
        return;
    }
    work.bundle =
        std::make_shared<AssetBundle>(BundleArchive::parse(assetReader().read(file), request.url));
}

// Exceptions derived from std::exception end here as error text, so they do not come out of
// worker_.get() in poll() and the download still completes.
void fetch(const Request& request, detail::BundleWork& work) {
    try {
        if (isHttp(request.url)) {
            fetchRemote(request, work);
        } else {
            readLocal(request, work);
        }
    } catch (const std::exception& e) {
        // Keeps a bundle and an error from being reported together.
        work.bundle.reset();
        work.error = e.what();
    }
    work.progress = 1;
}

}  // namespace

BundleDownload::BundleDownload(std::string url, int version,
                               std::shared_ptr<detail::BundleWork> work)
    : url_(std::move(url)), version_(version), work_(std::move(work)) {}

// The worker's future waits for it as it goes.
BundleDownload::~BundleDownload() { work_->cancelled = true; }

void BundleDownload::poll() {
    // Also protects the future: get() may be called only once, and leaves it without a state.
    if (isDone()) return;
    setProgress(work_->progress);
    if (!isReady(worker_)) return;
    worker_.get();
    for (const std::string& problem : work_->problems) Log::error(problem);
    error_ = std::move(work_->error);
    headers_ = std::move(work_->headers);
    bundle_ = std::move(work_->bundle);
    // Comes last, so that whoever reacts to completion finds the error, headers and bundle already
    // in place.
    complete();
}

std::shared_ptr<BundleDownload> BundleDownloads::start(const std::string& url, int version) {
    BundleDownloads& service = ofRunningApplication();
    Request request{url, version, Application::current()->config().streamingAssetsPath,
                    cacheFolder(), service.limits_};
    auto work = std::make_shared<detail::BundleWork>();
    // The constructor is private, which rules out make_shared here.
    std::shared_ptr<BundleDownload> download(new BundleDownload(url, version, work));
    // The worker's lambda owns a reference to the record, so the record outlives the download
    // object if that goes first.
    download->worker_ =
        startBackgroundWork<void>([request = std::move(request), work] { fetch(request, *work); });
    service.inFlight_.push_back(download);
    return download;
}

void BundleDownloads::clearCache() { std::filesystem::remove_all(cacheFolder()); }

void BundleDownloads::setLimits(BundleDownloadLimits limits) {
    ofRunningApplication().limits_ = limits;
}

const char* BundleDownloads::redirectProtocolsFor(std::string_view url) {
    return url.starts_with("https://") ? "https" : "http,https";
}

std::filesystem::path BundleDownloads::cacheFolder() {
    return std::filesystem::path(Application::current()->config().persistentDataPath) /
           "bundle-cache";
}

void BundleDownloads::pollEvents(Application&) {
    // Completion handlers may start further downloads; walk a snapshot.
    auto walking = std::move(inFlight_);
    // A moved-from vector has no guaranteed contents, and handlers may append to this one during
    // the walk.
    inFlight_.clear();
    std::vector<std::weak_ptr<BundleDownload>> stillRunning;
    for (const auto& weak : walking) {
        // The locked pointer keeps the download alive through poll(), even if a handler drops the
        // last other reference. Expired entries are left out of the new list.
        if (const auto download = weak.lock()) {
            download->poll();
            if (!download->isDone()) stillRunning.push_back(weak);
        }
    }
    // Downloads started during the walk are kept behind the survivors and get their first poll on
    // the next call.
    stillRunning.insert(stillRunning.end(), inFlight_.begin(), inFlight_.end());
    inFlight_ = std::move(stillRunning);
}

BundleDownloads& BundleDownloads::ofRunningApplication() {
    Application* app = Application::current();
    if (app == nullptr) throw std::logic_error("bundle downloads need a running application");
    return findOrAddSystem<BundleDownloads>(*app,
                                            [] { return std::make_unique<BundleDownloads>(); });
}

}  // namespace platform
