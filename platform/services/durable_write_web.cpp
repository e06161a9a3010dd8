#include <emscripten.h>

#include "platform/services/durable_write.h"

namespace platform {

// The page's start-up (web/pre.js) mounts the data folder on IDBFS and offers the copy.
void persistWrite(const std::filesystem::path&) {
    EM_ASM({
        if (Module["persistData"]) Module["persistData"]();
    });
}

}  // namespace platform
