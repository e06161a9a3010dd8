#pragma once
// The desktop stand-in for the phone's local-notification service: channels, notifications
// scheduled by id, the notification area, and the notification the game was opened from.
//
// The schedule is kept in "<folder>/local_notifications.json" and rewritten atomically after
// every change:
//   { "nextId": 3,
//     "channels": [ {"id": "c", "name": "C", "description": "", "importance": 4,
//                    "canBypassDnd": false, "canShowBadge": true, "enableLights": false,
//                    "enableVibration": true, "lockScreenVisibility": 1,
//                    "vibrationPattern": [100, 200] } ],          (or null)
//     "scheduled": [ {"id": 1, "channel": "c", "title": "", "text": "", "smallIcon": "",
//                     "largeIcon": "", "fireTime": 638000000000000000, "number": 0} ],
//     "displayed": [ ...same shape... ] }
// fireTime counts LocalClock ticks. A damaged file is reported with Log::error naming the
// file and the reason, kept aside by moveAsideAsBad and the service starts empty.
//
// Delivery: a notification whose fire time has come moves from the schedule to the
// notification area. At start-up (construction) this happens silently, as it would have
// while the game was closed, and the latest of them counts as the one the player opened the
// game from. While the game runs, each frame's poll delivers and tells the subscribers.
//
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/services/local_clock.h"

namespace platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    int lockScreenVisibility = 1;
    std::optional<std::vector<std::int32_t>> vibrationPattern;

    friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

// What is shown: the service's notification record.
struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    LocalDateTime fireTime{};
    int number = 0;

    friend bool operator==(const LocalNotification&, const LocalNotification&) = default;
};

struct PostedNotification {
    int id = 0;
    std::string channel;
    LocalNotification notification;

    friend bool operator==(const PostedNotification&, const PostedNotification&) = default;
};

class LocalNotificationService final : public EngineSystem {
public:
    static constexpr const char* kFileName = "local_notifications.json";
    using ReceivedHandler = std::function<void(const PostedNotification&)>;

    // Reads the schedule kept in `folder` and delivers what fell due while the game was closed.
    explicit LocalNotificationService(std::filesystem::path folder);

    // The application's service, added on its persistent data folder on first use.
    static LocalNotificationService& of(Application& app);

    // Registering a channel id again replaces its settings.
    void registerChannel(const NotificationChannel& channel);
    [[nodiscard]] const std::vector<NotificationChannel>& channels() const { return channels_; }

    // Schedules on a registered channel and answers the id allocated for it. A notification
    // for an unknown channel is logged as an error and dropped (its id is still answered).
    int sendNotification(const LocalNotification& notification, const std::string& channel);
    // Replaces whatever is scheduled or displayed under `id`.
    void sendNotificationWithExplicitId(const LocalNotification& notification,
                                        const std::string& channel, int id);

    void cancelScheduledNotification(int id);
    void cancelDisplayedNotification(int id);
    // Both of the above.
    void cancelNotification(int id);
    void cancelAllScheduledNotifications();
    void cancelAllDisplayedNotifications();

    // The notification delivered while the game was closed that it was opened from.
    [[nodiscard]] const std::optional<PostedNotification>& lastNotificationIntent() const {
        return launchNotification_;
    }
    [[nodiscard]] const std::vector<PostedNotification>& scheduled() const { return scheduled_; }
    [[nodiscard]] const std::vector<PostedNotification>& displayed() const { return displayed_; }

    int subscribeNotificationReceived(ReceivedHandler handler);
    void unsubscribeNotificationReceived(int subscription);

    // Delivers every scheduled notification whose fire time has come, in fire-time order.
    void deliverDueNotifications();
    void pollEvents(Application& app) override;

    [[nodiscard]] std::filesystem::path filePath() const { return folder_ / kFileName; }

private:
    void load();
    void save() const;
    void post(const LocalNotification& notification, const std::string& channel, int id);
    bool hasChannel(const std::string& id) const;
    bool idInUse(int id) const;
    std::vector<PostedNotification> takeDue();

    std::filesystem::path folder_;
    int nextId_ = 1;
    std::vector<NotificationChannel> channels_;
    std::vector<PostedNotification> scheduled_;
    std::vector<PostedNotification> displayed_;
    std::optional<PostedNotification> launchNotification_;
    std::map<int, ReceivedHandler> handlers_;
    int nextSubscription_ = 1;
    bool fileBlocked_ = false;  // a damaged file could not be moved aside
};

}  // namespace platform
