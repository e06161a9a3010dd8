/*
 * With this policy std::async begins the work at once on another thread.
 */
#include "platform/core/background_work.h"

namespace platform {

std::launch backgroundLaunch() { return std::launch::async; }

}  // namespace platform
