#include "platform/core/background_work.h"

namespace platform {

// The page runs without threads (they would need cross-origin isolation from its server).
std::launch backgroundLaunch() { return std::launch::deferred; }

}  // namespace platform
