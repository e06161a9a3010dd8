/*
 * Fetches one address with a blocking libcurl transfer and returns its body, headers or error in
 * an HttpResponse. httpGet builds a Transfer on its stack and hands its address to libcurl, which
 * passes it back to onBody, onHeader and onProgress while curl_easy_perform runs; those fill the
 * response, publish the progress and read the cancel flag. Failures of the transfer itself and
 * statuses from 400 up both end in error with an empty body.
 */
#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <stdexcept>

#include "platform/services/bundle_download.h"
#include "platform/services/http_get.h"

namespace platform {
namespace {

void initialiseCurlOnce() {
    static std::once_flag once;
    // A throw leaves the flag unset, so a later call tries again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("libcurl failed to start");
    });
}

struct Transfer {
    HttpResponse& response;
    std::atomic<float>& progress;
    const std::atomic<bool>& cancelled;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& body = static_cast<Transfer*>(user)->response.body;
    body.insert(body.end(), data, data + size * count);
    // Any count other than the one offered makes libcurl abort the transfer.
    return size * count;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& headers = static_cast<Transfer*>(user)->response.headers;
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // A status line starts another response (after a redirect): keep only the last one's headers.
    if (line.starts_with("HTTP/")) headers.clear();
    const std::size_t colon = line.find(':');
    // The blank line that ends the headers has no colon and is skipped. "Content-Length: 12" gives
    // "Content-Length" and "12".
    if (colon != std::string::npos) {
        const std::size_t valueStart = line.find_first_not_of(' ', colon + 1);
        headers.emplace_back(line.substr(0, colon), valueStart == std::string::npos
                                                        ? std::string()
                                                        : line.substr(valueStart));
    }
    return size * count;
}

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<Transfer*>(user);
    // The total is 0 while the length is unknown; progress then keeps its last value. 512 of 2048
    // bytes gives 0.25.
    if (total > 0)
        transfer.progress =
            static_cast<float>(static_cast<double>(now) / static_cast<double>(total));
    // Non-zero makes libcurl stop, so a cancelled transfer comes back from httpGet as an error.
    return transfer.cancelled ? 1 : 0;
}

}  // namespace

HttpResponse httpGet(const std::string& url, std::chrono::milliseconds connectLimit,
                     std::chrono::milliseconds totalLimit, std::atomic<float>& progress,
                     const std::atomic<bool>& cancelled) {
    initialiseCurlOnce();
    HttpResponse response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        response.error = "cannot start a transfer for " + url;
        return response;
    }
    Transfer transfer{response, progress, cancelled};
    char reason[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, BundleDownloads::redirectProtocolsFor(url));
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    // Time limits must not rely on signals in a program with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectLimit.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(totalLimit.count()));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, reason);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    // libcurl leaves progress calls off by default; without this line onProgress would not run and
    // cancelled would go unseen.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    const CURLcode result = curl_easy_perform(c);
    if (result != CURLE_OK) {
        // The buffer holds the more exact text when libcurl filled it; its zeroed start tells an
        // unfilled one.
        const std::string detail = reason[0] != '\0' ? reason : curl_easy_strerror(result);
        response.error =
            result == CURLE_OPERATION_TIMEDOUT ? "request timed out: " + detail : detail;
        response.body.clear();
        return response;
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // libcurl counts a 404 as a completed transfer, so the status is tested here and the server's
    // error page dropped.
    if (status >= 400) {
        response.error = "HTTP error " + std::to_string(status);
        response.body.clear();
    }
    return response;
}

}  // namespace platform
