#pragma once
// The framework's notification platform on the phone's local-notification service.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/services/notifications/android_game_notification.h"
#include "framework/services/notifications/game_notifications_platform.h"
#include "platform/services/local_notifications.h"

namespace VantorGameEngine::MobileNotifications::Android {

class AndroidGameNotificationsPlatform final : public IGameNotificationsPlatform {
public:
    // Subscribes to the service's delivered notifications until Dispose().
    explicit AndroidGameNotificationsPlatform(platform::LocalNotificationService& service);
    ~AndroidGameNotificationsPlatform() override;
    AndroidGameNotificationsPlatform(const AndroidGameNotificationsPlatform&) = delete;
    AndroidGameNotificationsPlatform& operator=(const AndroidGameNotificationsPlatform&) = delete;

    // Safe from any thread: each change swaps the whole handler list.
    Subscription SubscribeNotificationReceived(NotificationHandler handler) override;
    void UnsubscribeNotificationReceived(Subscription subscription) override;

    // Posted on DefaultChannelId.
    std::shared_ptr<IGameNotification> CreateNotification() override;
    // Throws ArgumentNullError for none and InvalidOperationError for another kind.
    void ScheduleNotification(const std::shared_ptr<IGameNotification>& gameNotification) override;
    // Without an id, the notification keeps the one the service allocates.
    void ScheduleNotification(AndroidGameNotification& gameNotification);
    void CancelNotification(int notificationId) override;
    void DismissNotification(int notificationId) override;
    void CancelAllScheduledNotifications() override;
    void DismissAllDisplayedNotifications() override;
    void OnForeground() override {}
    void OnBackground() override {}
    void Dispose();

    [[nodiscard]] const std::string& DefaultChannelId() const { return defaultChannelId_; }
    void SetDefaultChannelId(std::string channelId) { defaultChannelId_ = std::move(channelId); }

private:
    using HandlerList = std::vector<std::pair<Subscription, NotificationHandler>>;

    void OnLocalNotificationReceived(const platform::PostedNotification& data);

    platform::LocalNotificationService& service_;
    int serviceSubscription_ = 0;  // 0 once disposed
    std::mutex handlersMutex_;
    std::shared_ptr<const HandlerList> NotificationReceived_;
    std::atomic<Subscription> nextSubscription_{1};
    std::string defaultChannelId_;
};

}  // namespace VantorGameEngine::MobileNotifications::Android
