/*
 * Translates between the framework's optional-valued properties and the plain values of one
 * service record. The getters and setters here work straight on that record, except SetGroup,
 * which writes the separate channel string. Nothing here reaches the phone: the platform class
 * later hands a copy of the record and the channel to the service.
 */
#include "framework/services/notifications/android_game_notification.h"

#include <utility>

#include "framework/services/notifications/notification_errors.h"

namespace VantorGameEngine::MobileNotifications::Android {

namespace {
// Reserved as the absent marker, so a badge explicitly set to -1 also reads back as none.
constexpr int kNoBadge = -1;
}

AndroidGameNotification::AndroidGameNotification(platform::LocalNotification deliveredNotification,
                                                 int deliveredId, std::string deliveredChannel)
    : internalNotification_(std::move(deliveredNotification)),
      id_(deliveredId),
      deliveredChannel_(std::move(deliveredChannel)) {}

std::optional<std::string> AndroidGameNotification::Title() const {
    return internalNotification_.title;
}

void AndroidGameNotification::SetTitle(std::optional<std::string> title) {
    // None becomes an empty string, so after SetTitle(std::nullopt) Title() returns a present but
    // empty text, not none.
    internalNotification_.title = std::move(title).value_or("");
}

std::optional<std::string> AndroidGameNotification::Body() const {
    return internalNotification_.text;
}

void AndroidGameNotification::SetBody(std::optional<std::string> body) {
    internalNotification_.text = std::move(body).value_or("");
}

void AndroidGameNotification::SetGroup(std::optional<std::string> group) {
    // Overwrites the same string SetDeliveredChannel writes, so passing none drops the default
    // channel given at creation.
    deliveredChannel_ = std::move(group).value_or("");
}

std::optional<int> AndroidGameNotification::BadgeNumber() const {
    if (internalNotification_.number == kNoBadge) return std::nullopt;
    return internalNotification_.number;
}

void AndroidGameNotification::SetBadgeNumber(std::optional<int> badgeNumber) {
    internalNotification_.number = badgeNumber.value_or(kNoBadge);
}

std::optional<platform::LocalDateTime> AndroidGameNotification::DeliveryTime() const {
    return internalNotification_.fireTime;
}

void AndroidGameNotification::SetDeliveryTime(std::optional<platform::LocalDateTime> deliveryTime) {
    // Checked before the assignment, so a rejected write leaves the earlier delivery time in
    // place.
    if (!deliveryTime) throw ArgumentNullError("value");
    internalNotification_.fireTime = *deliveryTime;
}

std::optional<std::string> AndroidGameNotification::SmallIcon() const {
    return internalNotification_.smallIcon;
}

void AndroidGameNotification::SetSmallIcon(std::optional<std::string> smallIcon) {
    internalNotification_.smallIcon = std::move(smallIcon).value_or("");
}

std::optional<std::string> AndroidGameNotification::LargeIcon() const {
    return internalNotification_.largeIcon;
}

void AndroidGameNotification::SetLargeIcon(std::optional<std::string> largeIcon) {
    internalNotification_.largeIcon = std::move(largeIcon).value_or("");
}

}  // namespace VantorGameEngine::MobileNotifications::Android
