#pragma once
// A notification on the phone's local-notification service.

#include <optional>
#include <string>

#include "framework/services/notifications/game_notification.h"
#include "platform/services/local_notifications.h"

namespace VantorGameEngine::MobileNotifications::Android {

class AndroidGameNotification final : public IGameNotification {
public:
    // An empty record: no id, no channel, not scheduled.
    AndroidGameNotification() = default;
    // As delivered by the service; not scheduled.
    AndroidGameNotification(platform::LocalNotification deliveredNotification, int deliveredId,
                            std::string deliveredChannel);

    // A copy of the service's record.
    [[nodiscard]] platform::LocalNotification internalNotification() const {
        return internalNotification_;
    }
    [[nodiscard]] const std::string& DeliveredChannel() const { return deliveredChannel_; }
    void SetDeliveredChannel(std::string channel) { deliveredChannel_ = std::move(channel); }

    [[nodiscard]] std::optional<int> Id() const override { return id_; }
    void SetId(std::optional<int> id) override { id_ = id; }
    [[nodiscard]] std::optional<std::string> Title() const override;
    void SetTitle(std::optional<std::string> title) override;
    [[nodiscard]] std::optional<std::string> Body() const override;
    void SetBody(std::optional<std::string> body) override;
    // Android has no subtitle: always none, and writing is ignored.
    [[nodiscard]] std::optional<std::string> Subtitle() const override { return std::nullopt; }
    void SetSubtitle(std::optional<std::string> /*subtitle*/) override {}
    // The channel the notification is posted on.
    [[nodiscard]] std::optional<std::string> Group() const override { return deliveredChannel_; }
    void SetGroup(std::optional<std::string> group) override;
    // The record holds -1 for none.
    [[nodiscard]] std::optional<int> BadgeNumber() const override;
    void SetBadgeNumber(std::optional<int> badgeNumber) override;
    // Always a value; writing none throws ArgumentNullError.
    [[nodiscard]] std::optional<platform::LocalDateTime> DeliveryTime() const override;
    void SetDeliveryTime(std::optional<platform::LocalDateTime> deliveryTime) override;
    [[nodiscard]] bool Scheduled() const override { return scheduled_; }
    [[nodiscard]] std::optional<std::string> SmallIcon() const override;
    void SetSmallIcon(std::optional<std::string> smallIcon) override;
    [[nodiscard]] std::optional<std::string> LargeIcon() const override;
    void SetLargeIcon(std::optional<std::string> largeIcon) override;

    void OnScheduled() { scheduled_ = true; }

private:
    platform::LocalNotification internalNotification_;
    std::optional<int> id_;
    std::string deliveredChannel_;
    bool scheduled_ = false;
};

}  // namespace VantorGameEngine::MobileNotifications::Android
