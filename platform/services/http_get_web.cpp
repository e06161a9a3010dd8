/*
 * Refuses each request at once with an error naming the address, leaving body and headers empty
 * and progress untouched.
 */
#include "platform/services/http_get.h"

namespace platform {

HttpResponse httpGet(const std::string& url, std::chrono::milliseconds, std::chrono::milliseconds,
                     std::atomic<float>&, const std::atomic<bool>&) {
    HttpResponse response;
    response.error = "bundle downloads over HTTP are not available in the browser: " + url;
    return response;
}

}  // namespace platform
