/*
 * Publishes the notification, ads and analytics managers to the shared type registry, together
 * with the operating mode enumeration that one of them uses. Fields are bound by member pointer
 * under fixed text names, so renaming a C++ member does not change the name it is registered
 * under.
 */
#include "framework/services/register_services_types.h"

#include "framework/services/ads_manager_platform_impl.h"
#include "framework/services/analytics_manager_platform_impl.h"
#include "framework/services/notifications/mobile_notification_manager.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void registerServicesTypes() {
    using MobileNotifications::MobileNotificationManager;
    using MobileNotifications::OperatingMode;
    auto& registry = platform::TypeRegistry::instance();
    // The numbers are written out by hand and must match the enum's own. The last two are
    // combinations of flags: 3 is 1 + 2, and 7 is 1 + 2 + 4.
    registry.enumeration<OperatingMode>("VantorGameEngine.MobileNotifications.OperatingMode",
                                        {{"NoQueue", 0},
                                         {"Queue", 1},
                                         {"ClearOnForegrounding", 2},
                                         {"RescheduleAfterClearing", 4},
                                         {"QueueAndClear", 3},
                                         {"QueueClearAndReschedule", 7}});
    registry
        .component<MobileNotificationManager>(
            "VantorGameEngine.MobileNotifications.MobileNotificationManager")
        .field("mode", &MobileNotificationManager::mode)
        .field("autoBadging", &MobileNotificationManager::autoBadging);
    registry.component<AdsManager_PlatformImpl>("VantorGameEngine.AdsManager_PlatformImpl")
        .field("gameID", &AdsManager_PlatformImpl::gameID)
        .field("isTestMode", &AdsManager_PlatformImpl::isTestMode);
    // Registered by name alone, with no fields bound.
    registry.component<AnalyticsManager_PlatformImpl>(
        "VantorGameEngine.AnalyticsManager_PlatformImpl");
}

}  // namespace VantorGameEngine
