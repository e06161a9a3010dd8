#include "platform/services/bundle_download.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>
#include <stdexcept>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/services/atomic_file.h"
#include "platform/services/system_lookup.h"

namespace platform {

struct detail::BundleWork {
    std::atomic<float> progress{0};
    std::atomic<bool> finished{false};
    std::atomic<bool> cancelled{false};
    // Written by the worker before `finished` is set; read by the main thread after joining.
    std::string error;
    std::vector<BundleDownload::Header> headers;
    std::shared_ptr<AssetBundle> bundle;
    std::vector<std::string> problems;  // logged on the main thread
};

namespace {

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
    for (const unsigned char c : request.url) hash = (hash ^ c) * 0x100000001b3ull;
    char name[64];
    std::snprintf(name, sizeof name, "%016llx.%d.bundle", static_cast<unsigned long long>(hash),
                  request.version);
    return request.cacheFolder / name;
}

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("libcurl failed to start");
    });
}

struct Transfer {
    detail::BundleWork& work;
    std::vector<std::uint8_t> body;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    transfer.body.insert(transfer.body.end(), data, data + size * count);
    return size * count;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& headers = static_cast<Transfer*>(user)->work.headers;
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // A status line starts another response (after a redirect): keep only the last one's headers.
    if (line.starts_with("HTTP/")) headers.clear();
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
        const std::size_t valueStart = line.find_first_not_of(' ', colon + 1);
        headers.emplace_back(line.substr(0, colon), valueStart == std::string::npos
                                                        ? std::string()
                                                        : line.substr(valueStart));
    }
    return size * count;
}

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto& work = static_cast<Transfer*>(user)->work;
    if (total > 0)
        work.progress = static_cast<float>(static_cast<double>(now) / static_cast<double>(total));
    return work.cancelled ? 1 : 0;
}

// The body, or empty with `work.error` set.
std::vector<std::uint8_t> fetchHttp(const Request& request, detail::BundleWork& work) {
    initialiseCurlOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        work.error = "cannot start a transfer for " + request.url;
        return {};
    }
    Transfer transfer{work, {}};
    char reason[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR,
                     BundleDownloads::redirectProtocolsFor(request.url));
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(request.limits.connect.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.limits.total.count()));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, reason);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    const CURLcode result = curl_easy_perform(c);
    if (result != CURLE_OK) {
        const std::string detail = reason[0] != '\0' ? reason : curl_easy_strerror(result);
        work.error = result == CURLE_OPERATION_TIMEDOUT ? "request timed out: " + detail : detail;
        return {};
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) {
        work.error = "HTTP error " + std::to_string(status);
        return {};
    }
    return std::move(transfer.body);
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
    std::vector<std::uint8_t> bytes = fetchHttp(request, work);
    if (!work.error.empty()) return;
    // Parsed before caching so that a damaged download never enters the cache.
    work.bundle = std::make_shared<AssetBundle>(BundleArchive::parse(bytes, request.url));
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
    const std::filesystem::path folder = std::filesystem::weakly_canonical(request.streamingAssets);
    const std::filesystem::path file = std::filesystem::weakly_canonical(path);
    const std::filesystem::path inside = file.lexically_relative(folder);
    if (inside.empty() || *inside.begin() == "..") {
        work.error = "bundle path outside the streaming assets folder";
        return;
    }
    work.bundle =
        std::make_shared<AssetBundle>(BundleArchive::parse(readFileBytes(file), request.url));
}

void fetch(const Request& request, detail::BundleWork& work) {
    try {
        if (isHttp(request.url)) {
            fetchRemote(request, work);
        } else {
            readLocal(request, work);
        }
    } catch (const std::exception& e) {
        work.bundle.reset();
        work.error = e.what();
    }
    work.progress = 1;
    work.finished = true;
}

}  // namespace

BundleDownload::BundleDownload(std::string url, int version,
                               std::shared_ptr<detail::BundleWork> work)
    : url_(std::move(url)), version_(version), work_(std::move(work)) {}

BundleDownload::~BundleDownload() {
    work_->cancelled = true;
    if (worker_.joinable()) worker_.join();
}

void BundleDownload::poll() {
    if (isDone()) return;
    setProgress(work_->progress);
    if (!work_->finished) return;
    worker_.join();
    for (const std::string& problem : work_->problems) Log::error(problem);
    error_ = std::move(work_->error);
    headers_ = std::move(work_->headers);
    bundle_ = std::move(work_->bundle);
    complete();
}

std::shared_ptr<BundleDownload> BundleDownloads::start(const std::string& url, int version) {
    BundleDownloads& service = ofRunningApplication();
    Request request{url, version, Application::current()->config().streamingAssetsPath,
                    cacheFolder(), service.limits_};
    auto work = std::make_shared<detail::BundleWork>();
    std::shared_ptr<BundleDownload> download(new BundleDownload(url, version, work));
    download->worker_ =
        std::thread([request = std::move(request), work] { fetch(request, *work); });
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
    inFlight_.clear();
    std::vector<std::weak_ptr<BundleDownload>> stillRunning;
    for (const auto& weak : walking) {
        if (const auto download = weak.lock()) {
            download->poll();
            if (!download->isDone()) stillRunning.push_back(weak);
        }
    }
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
