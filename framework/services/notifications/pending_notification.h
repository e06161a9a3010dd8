#pragma once
// A notification the game has asked for, as the notification manager keeps it.

#include <memory>

#include "framework/services/notifications/game_notification.h"

namespace VantorGameEngine::MobileNotifications {

class PendingNotification {
public:
    // Throws ArgumentNullError for an absent notification.
    explicit PendingNotification(std::shared_ptr<IGameNotification> notification);

    [[nodiscard]] const std::shared_ptr<IGameNotification>& Notification() const {
        return notification_;
    }

    // Scheduled again after the foreground clearing; only these are recorded in that mode.
    bool Reschedule = false;
    // Read back from the record at foregrounding: still scheduled with the operating system by
    // an earlier run, though this run's notification object was never handed over.
    bool Restored = false;

private:
    std::shared_ptr<IGameNotification> notification_;
};

}  // namespace VantorGameEngine::MobileNotifications
