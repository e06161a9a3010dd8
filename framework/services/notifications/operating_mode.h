#pragma once

#include "platform/core/reflect.h"

namespace VantorGameEngine::MobileNotifications {

// Flags: how the notification manager hands notifications to the operating system.
enum class OperatingMode : int {
    NoQueue = 0,
    // Notifications with a delivery time wait until the game goes to the background.
    Queue = 1,
    // Coming to the foreground cancels every scheduled notification.
    ClearOnForegrounding = 2,
    // After that clearing, the recorded notifications still due are scheduled again.
    RescheduleAfterClearing = 4,
    QueueAndClear = 3,
    QueueClearAndReschedule = 7,
};

void reflect(platform::TypeBuilder<OperatingMode>& type);

[[nodiscard]] constexpr bool HasFlag(OperatingMode mode, OperatingMode flag) {
    return (static_cast<int>(mode) & static_cast<int>(flag)) == static_cast<int>(flag);
}

}  // namespace VantorGameEngine::MobileNotifications
