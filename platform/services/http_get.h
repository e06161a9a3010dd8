#pragma once
// One HTTP GET, which the host carries out: libcurl on the desktop; the browser refuses, as
// its fetch would need the page's origin to allow the address. Runs on a bundle download's
// worker; `progress` and `cancelled` are shared with the frame.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpResponse {
    std::vector<std::uint8_t> body;
    // Of the final response, in order (after redirects).
    std::vector<std::pair<std::string, std::string>> headers;
    // Empty on success; "request timed out: ..." when a time limit ran out.
    std::string error;
};

// http:// and https:// only, following at most five redirects. A status of 400 or more is an
// error "HTTP error <status>".
[[nodiscard]] HttpResponse httpGet(const std::string& url, std::chrono::milliseconds connectLimit,
                                   std::chrono::milliseconds totalLimit,
                                   std::atomic<float>& progress,
                                   const std::atomic<bool>& cancelled);

}  // namespace platform
