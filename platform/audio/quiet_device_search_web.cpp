/*
 * Does nothing when built or destroyed, so a device search runs unchanged around it.
 */
#include "platform/audio/quiet_device_search.h"

namespace platform {

QuietDeviceSearch::QuietDeviceSearch() = default;
QuietDeviceSearch::~QuietDeviceSearch() = default;

}  // namespace platform
