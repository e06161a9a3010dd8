#pragma once
// Where the notification manager records the notifications it has scheduled.

#include <memory>
#include <optional>
#include <vector>

#include "framework/services/notifications/game_notifications_platform.h"
#include "framework/services/notifications/pending_notification.h"

namespace VantorGameEngine::MobileNotifications {

class IPendingNotificationsSerializer {
public:
    using NotificationList = std::vector<std::shared_ptr<IGameNotification>>;

    virtual ~IPendingNotificationsSerializer() = default;
    virtual void Serialize(
        const std::vector<std::shared_ptr<PendingNotification>>& notifications) = 0;
    // None when nothing is recorded. Notifications are made by the platform.
    virtual std::optional<NotificationList> Deserialize(IGameNotificationsPlatform& platform) = 0;
};

}  // namespace VantorGameEngine::MobileNotifications
