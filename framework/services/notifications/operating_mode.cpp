/*
 * Gives the flags' names and numbers to the type registry. They are written out again here, so a
 * change to the enum has to be repeated.
 */
#include "framework/services/notifications/operating_mode.h"

#include "platform/core/type_registry.h"

namespace VantorGameEngine::MobileNotifications {

void reflect(platform::TypeBuilder<OperatingMode>& type) {
    type.name("VantorGameEngine.MobileNotifications.OperatingMode")
        .values({{"NoQueue", 0},
                 {"Queue", 1},
                 {"ClearOnForegrounding", 2},
                 {"RescheduleAfterClearing", 4},
                 {"QueueAndClear", 3},
                 {"QueueClearAndReschedule", 7}});
}

}  // namespace VantorGameEngine::MobileNotifications
