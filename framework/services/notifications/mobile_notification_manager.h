#pragma once
// Schedules local notifications: registers the channels, keeps the notifications the game
// asked for, can hold them back until the game goes to the background, numbers their
// badges, and records what is scheduled in "notifications.bin" so that coming back to the
// foreground can reconcile it with the operating system.

#include <chrono>
#include <memory>
#include <vector>

#include "framework/core/singleton.h"
#include "framework/services/notifications/game_notification_channel.h"
#include "framework/services/notifications/game_notifications_platform.h"
#include "framework/services/notifications/operating_mode.h"
#include "framework/services/notifications/pending_notification.h"
#include "framework/services/notifications/pending_notifications_serializer.h"

namespace VantorGameEngine::MobileNotifications {

class MobileNotificationManager : public Utility::Singleton<MobileNotificationManager> {
public:
    static void reflect(platform::TypeBuilder<MobileNotificationManager>& type);

    static constexpr const char* DefaultFilename = "notifications.bin";
    // Queued notifications due sooner than this when the game goes to the background are dropped.
    static constexpr std::chrono::seconds MinimumNotificationTime{2};

    // Set with the scene.
    OperatingMode mode = OperatingMode::NoQueue;
    bool autoBadging = true;

    void awake() override;
    void update() override;
    void onApplicationFocus(bool focused) override;
    void onDestroy() override;

    // Throws InvalidOperationError "NotificationsManager already initialized." when called again.
    void Initialize(const std::vector<GameNotificationChannel>& channels);

    // Every operation below throws InvalidOperationError "Must call Initialize() first."
    // before Initialize.
    // None when there is no platform.
    std::shared_ptr<IGameNotification> CreateNotification();
    // None for an absent notification or when there is no platform.
    std::shared_ptr<PendingNotification> ScheduleNotification(
        const std::shared_ptr<IGameNotification>& notification);
    void CancelNotification(int notificationId);
    void CancelAllNotifications();
    void DismissNotification(int notificationId);
    void DismissAllNotifications();

    [[nodiscard]] OperatingMode Mode() const { return mode; }
    [[nodiscard]] bool AutoBadging() const { return autoBadging; }
    [[nodiscard]] bool Initialized() const { return initialized_; }

    [[nodiscard]] const std::shared_ptr<IGameNotificationsPlatform>& Platform() const {
        return notificationPlatform;
    }
    void SetPlatform(std::shared_ptr<IGameNotificationsPlatform> platform);
    [[nodiscard]] std::vector<std::shared_ptr<PendingNotification>>& PendingNotifications() {
        return pendingNotifications_;
    }
    void SetPendingNotifications(std::vector<std::shared_ptr<PendingNotification>> pending) {
        pendingNotifications_ = std::move(pending);
    }
    [[nodiscard]] const std::shared_ptr<IPendingNotificationsSerializer>& Serializer() const {
        return serializer_;
    }
    void SetSerializer(std::shared_ptr<IPendingNotificationsSerializer> serializer) {
        serializer_ = std::move(serializer);
    }

private:
    void RequireInitialized() const;
    void OnForegrounding();
    void OnBackgrounding();
    void OnNotificationReceived(const std::shared_ptr<IGameNotification>& deliveredNotification);
    void Unsubscribe();

    std::shared_ptr<IGameNotificationsPlatform> notificationPlatform;
    IGameNotificationsPlatform::Subscription receivedSubscription_ = 0;
    bool initialized_ = false;
    bool inForeground = true;
    std::vector<std::shared_ptr<PendingNotification>> pendingNotifications_;
    std::shared_ptr<IPendingNotificationsSerializer> serializer_;
};

}  // namespace VantorGameEngine::MobileNotifications
