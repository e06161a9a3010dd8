/*
 * Moves the constructor's arguments into the channel and narrows the vibration pattern step by
 * step.
 */
#include "framework/services/notifications/game_notification_channel.h"

#include <utility>

namespace VantorGameEngine::MobileNotifications {

GameNotificationChannel::GameNotificationChannel(
    std::string id, std::string name, std::string description, NotificationStyle style,
    bool showsBadge, bool showLights, bool vibrates, bool highPriority, PrivacyMode privacy,
    std::optional<std::vector<std::int64_t>> vibrationPattern)
    : id_(std::move(id)),
      name_(std::move(name)),
      description_(std::move(description)),
      showsBadge_(showsBadge),
      showLights_(showLights),
      vibrates_(vibrates),
      highPriority_(highPriority),
      style_(style),
      privacy_(privacy) {
    // No pattern stays none, which is distinct from an empty one: an empty vector passes this
    // check and is stored as a present pattern with no steps.
    if (!vibrationPattern) return;
    vibrationPattern_.emplace();
    for (std::int64_t step : *vibrationPattern) {
        vibrationPattern_->push_back(static_cast<std::int32_t>(step));
    }
}

}  // namespace VantorGameEngine::MobileNotifications
