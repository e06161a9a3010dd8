/*
 * Hands the notification mode and the notification, ads and analytics managers to the shared type
 * registry. A new service type needs a line of its own here to be registered with them.
 */
#include "framework/services/register_services_types.h"

#include "framework/services/ads_manager_platform_impl.h"
#include "framework/services/analytics_manager_platform_impl.h"
#include "framework/services/notifications/mobile_notification_manager.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void registerServicesTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.add<MobileNotifications::OperatingMode>();
    registry.add<MobileNotifications::MobileNotificationManager>();
    registry.add<AdsManager_PlatformImpl>();
    registry.add<AnalyticsManager_PlatformImpl>();
}

}  // namespace VantorGameEngine
