#pragma once
// The operating system's side of local notifications.

#include <functional>
#include <memory>

#include "framework/services/notifications/game_notification.h"

namespace VantorGameEngine::MobileNotifications {

class IGameNotificationsPlatform {
public:
    using NotificationHandler = std::function<void(const std::shared_ptr<IGameNotification>&)>;
    // Names one subscription so it can be removed again.
    using Subscription = int;

    virtual ~IGameNotificationsPlatform() = default;

    // The handler is called when a notification is delivered while the game runs.
    virtual Subscription SubscribeNotificationReceived(NotificationHandler handler) = 0;
    virtual void UnsubscribeNotificationReceived(Subscription subscription) = 0;
    virtual std::shared_ptr<IGameNotification> CreateNotification() = 0;
    virtual void ScheduleNotification(
        const std::shared_ptr<IGameNotification>& gameNotification) = 0;
    virtual void CancelNotification(int notificationId) = 0;
    virtual void DismissNotification(int notificationId) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void DismissAllDisplayedNotifications() = 0;
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;
};

}  // namespace VantorGameEngine::MobileNotifications
