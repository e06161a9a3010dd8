/*
 * Takes a share in a notification and refuses a null one, so holders of a PendingNotification
 * start with a notification present.
 */
#include "framework/services/notifications/pending_notification.h"

#include <utility>

#include "framework/services/notifications/notification_errors.h"

namespace VantorGameEngine::MobileNotifications {

PendingNotification::PendingNotification(std::shared_ptr<IGameNotification> notification)
    : notification_(std::move(notification)) {
    // Tests the member because the parameter has already been moved from and is empty.
    if (!notification_) throw ArgumentNullError("notification");
}

}  // namespace VantorGameEngine::MobileNotifications
