/*
 * Schedules notifications under fixed names and keeps each one's id in the preferences, so that a
 * later call, even in another run, can find and cancel it. SetupNotifications must come first: it
 * initialises the notification manager with its channels, then schedules the reminders. After that
 * RescheduleReminders only repeats the scheduling, which replaces the pending reminders instead of
 * adding to them.
 */
#include <chrono>
#include <exception>

#include "framework/services/notifications/mobile_notification_manager.h"
#include "game/flow/game_manager.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/services/preferences.h"

namespace VantorGame {
namespace {

using platform::Log;
using VantorGameEngine::MobileNotifications::GameNotificationChannel;
using VantorGameEngine::MobileNotifications::MobileNotificationManager;

// Stored when a name has no notification, and also what getInt falls back on for a name never
// stored.
constexpr int kNoNotification = -1;
constexpr const char* kReminderTitle = "And if you were playing a little?";
// Each reminder falls on a later day than the last start, when a daily gift is always due.
constexpr const char* kReminderBody = "A gift is waiting! Click here to start a new race";

}  // namespace

void GameManager::ScheduleNotification(const std::string& notificationName,
                                       const std::string& title, const std::string& body,
                                       double timeToWait, const std::string& channel,
                                       const std::string& smallIcon, const std::string& largeIcon) {
    MobileNotificationManager* notifications = MobileNotificationManager::Instance();
    platform::Preferences& preferences = platform::Preferences::current();
    const int previous = preferences.getInt(notificationName, kNoNotification);
    // Cancelled before the new one is created, or both would stay pending under one name with only
    // the newer id remembered.
    if (previous != kNoNotification) notifications->CancelNotification(previous);
    if (auto notification = notifications->CreateNotification()) {
        notification->SetTitle(title);
        notification->SetBody(body);
        notification->SetGroup(channel);
        // The wait is in milliseconds and may have a fraction; 86400000 is one day. It is
        // converted below to the clock's own duration type before it is added to the present time.
        const auto delay = std::chrono::duration<double, std::milli>(timeToWait);
        notification->SetDeliveryTime(
            platform::LocalClock::now() +
            std::chrono::duration_cast<platform::LocalClock::duration>(delay));
        notification->SetSmallIcon(smallIcon);
        notification->SetLargeIcon(largeIcon);
        if (auto pending = notifications->ScheduleNotification(notification)) {
            // The id is read from the scheduled notification and stored only if it has one.
            if (auto id = pending->Notification()->Id()) preferences.setInt(notificationName, *id);
        }
    } else {
        // The previous notification was cancelled above, so its id must not be kept.
        preferences.setInt(notificationName, kNoNotification);
    }
    (void)preferences.save();
}

void GameManager::CancelNotification(const std::string& notificationName) {
    platform::Preferences& preferences = platform::Preferences::current();
    const int previous = preferences.getInt(notificationName, kNoNotification);
    // With nothing stored, neither the manager nor the preferences are touched, so a second cancel
    // does nothing.
    if (previous == kNoNotification) return;
    MobileNotificationManager::Instance()->CancelNotification(previous);
    preferences.setInt(notificationName, kNoNotification);
    (void)preferences.save();
}

void GameManager::ScheduleReminders() {
    // Three days: 3 times 86400000 milliseconds; the next two calls use two days and one. Each has
    // a name of its own, as a shared name would make one reminder cancel another.
    ScheduleNotification(NOTIFICATION_LAST_CHANCE, kReminderTitle, kReminderBody, 259200000,
                         REMINDER_NOTIFICATION_CHANNEL);
    ScheduleNotification(NOTIFICATION_LEVEL_WAIT, kReminderTitle, kReminderBody, 172800000,
                         REMINDER_NOTIFICATION_CHANNEL);
    ScheduleNotification(NOTIFICATION_DAILY, kReminderTitle, kReminderBody, 86400000,
                         REMINDER_NOTIFICATION_CHANNEL);
}

void GameManager::SetupNotifications() {
    const std::vector<GameNotificationChannel> channels{
        {DEFAULT_NOTIFICATION_CHANNEL, "Default Channel", " For Generic Notification"},
        {REMINDER_NOTIFICATION_CHANNEL, "Reminder Channel", " For reminder Notification"},
        {NEWS_NOTIFICATION_CHANNEL, "News Channel", " For news Notification"},
    };
    // A failure is logged and goes no further, so FirstStart, which calls this, still loads the
    // level and shows the menu.
    try {
        MobileNotificationManager::Instance()->Initialize(channels);
        Log::info("Setup Notifications");
        ScheduleReminders();
    } catch (const std::exception& e) {
        Log::error(e.what());
    }
}

void GameManager::RescheduleReminders() {
    // Focus can arrive before FirstStart has run the setup, which waits a frame, or after a setup
    // that failed.
    if (!MobileNotificationManager::Instance()->Initialized()) return;
    Log::info("Setup Notifications");
    ScheduleReminders();
}

}  // namespace VantorGame
