/*
 * Tracks the notifications the game asked for and moves them between memory, the operating system
 * and a file as the app gains and loses focus. In Queue mode a notification with a delivery time
 * waits in pendingNotifications_ until OnBackgrounding hands it to the platform; without that mode
 * or a time it goes out at once. OnBackgrounding then records what has to be known on return, and
 * OnForegrounding rebuilds the list from that record. Initialize must come first: it sets up the
 * platform and serializer and runs the first foreground pass itself.
 */
#include "framework/services/notifications/mobile_notification_manager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "framework/services/notifications/android_game_notifications_platform.h"
#include "framework/services/notifications/default_serializer.h"
#include "framework/services/notifications/notification_errors.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/services/local_clock.h"
#include "platform/services/local_notifications.h"

namespace VantorGameEngine::MobileNotifications {
namespace {

using platform::LocalClock;
using platform::LocalDateTime;

// "yyMMddHHmmssffffff": two-digit year, month, day, hour, minute, second, microseconds.
std::string idStamp(LocalDateTime time) {
    using namespace std::chrono;
    const auto local = LocalClock::toLocalTime(time);
    // Rounding down, not toward zero, keeps the remaining time of day between 0 and 24 hours even
    // for days before the clock's epoch.
    const auto day = floor<days>(local);
    const year_month_day date(day);
    const hh_mm_ss<microseconds> clock(floor<microseconds>(local - day));
    char text[64];
    // Fixed widths keep the fields apart: 14:07:09 and 123 microseconds end the stamp with
    // 140709000123.
    std::snprintf(text, sizeof(text), "%02d%02u%02u%02d%02d%02d%06lld",
                  static_cast<int>(date.year()) % 100, static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()),
                  static_cast<long long>(clock.subseconds().count()));
    return text;
}

// FNV-1a: deterministic across runs and builds.
std::int32_t textHash(const std::string& text) {
    // The multiplication relies on unsigned arithmetic, which wraps around by definition where a
    // signed type would overflow.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

// The absolute value, with the one hash that has none taken as the largest id.
int generatedId(LocalDateTime now) {
    const std::int32_t hash = textHash(idStamp(now));
    // -2147483648 has no positive counterpart in 32 bits, so negating it would overflow; it
    // becomes 2147483647. Other negative hashes just lose their sign, so -5 gives 5.
    if (hash == std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<int>::max();
    return hash < 0 ? -hash : hash;
}

// An entry read back from the record is already with the system, so its Restored flag counts as
// scheduled although it did not pass through ScheduleNotification again.
bool scheduled(const PendingNotification& pending) {
    return pending.Restored || pending.Notification()->Scheduled();
}

// False for a notification without a delivery time and for one due exactly at the given time.
bool dueAfter(const IGameNotification& notification, LocalDateTime time) {
    const auto delivery = notification.DeliveryTime();
    return delivery && *delivery > time;
}

}  // namespace

void MobileNotificationManager::awake() {
    Singleton::awake();
    platform::Log::info("Awake mobile notification manager");
}

void MobileNotificationManager::Initialize(const std::vector<GameNotificationChannel>& channels) {
    if (initialized_) throw InvalidOperationError("NotificationsManager already initialized.");
    // Has to be set before SetPlatform, which subscribes only once this is true, and before
    // OnForegrounding, whose ScheduleNotification calls check it.
    initialized_ = true;
    pendingNotifications_.clear();
    platform::LocalNotificationService& service =
        platform::LocalNotificationService::of(*platform::Application::current());
    auto android = std::make_shared<Android::AndroidGameNotificationsPlatform>(service);
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const GameNotificationChannel& channel = channels[i];
        // The first channel in the list becomes the default for new notifications, so the order
        // the caller passes matters. An empty list leaves the platform's default untouched.
        if (i == 0) android->SetDefaultChannelId(channel.Id());
        service.registerChannel({
            .id = channel.Id(),
            .name = channel.Name(),
            .description = channel.Description(),
            .importance = static_cast<int>(channel.Style()),
            .canBypassDnd = channel.HighPriority(),
            .canShowBadge = channel.ShowsBadge(),
            .enableLights = channel.ShowLights(),
            .enableVibration = channel.Vibrates(),
            .lockScreenVisibility = static_cast<int>(channel.Privacy()),
            .vibrationPattern = channel.VibrationPattern(),
        });
    }
    // If the player opened the app through a notification, that one is cancelled by its id.
    if (const auto& intent = service.lastNotificationIntent()) {
        platform::Log::info("App was opened with notification");
        service.cancelNotification(intent->id);
    }
    SetPlatform(std::move(android));
    // A serializer given through SetSerializer before this call is kept.
    if (!serializer_) {
        serializer_ = std::make_shared<DefaultSerializer>(
            std::filesystem::path(platform::Application::current()->config().persistentDataPath) /
            DefaultFilename);
    }
    // Runs last because it uses notificationPlatform without a check and reads through the
    // serializer.
    OnForegrounding();
}

// The old platform is unsubscribed before it is replaced, since the subscription number means
// something only to the platform that issued it. Passing null just detaches.
void MobileNotificationManager::SetPlatform(std::shared_ptr<IGameNotificationsPlatform> platform) {
    Unsubscribe();
    notificationPlatform = std::move(platform);
    if (!initialized_ || !notificationPlatform) return;
    // The handler holds a bare this pointer, so the subscription must end before the manager goes
    // away; onDestroy sees to that.
    receivedSubscription_ = notificationPlatform->SubscribeNotificationReceived(
        [this](const std::shared_ptr<IGameNotification>& delivered) {
            OnNotificationReceived(delivered);
        });
}

// Zero stands for no subscription, so repeated calls do nothing further.
void MobileNotificationManager::Unsubscribe() {
    if (notificationPlatform && receivedSubscription_ != 0) {
        notificationPlatform->UnsubscribeNotificationReceived(receivedSubscription_);
    }
    receivedSubscription_ = 0;
}

void MobileNotificationManager::RequireInitialized() const {
    if (!initialized_) throw InvalidOperationError("Must call Initialize() first.");
}

std::shared_ptr<IGameNotification> MobileNotificationManager::CreateNotification() {
    RequireInitialized();
    if (!notificationPlatform) return nullptr;
    return notificationPlatform->CreateNotification();
}

// Whether sent now or queued, the notification is added to pendingNotifications_, and the returned
// entry is the same object as the one in the list. The caller can therefore set Reschedule on it
// afterwards.
std::shared_ptr<PendingNotification> MobileNotificationManager::ScheduleNotification(
    const std::shared_ptr<IGameNotification>& notification) {
    RequireInitialized();
    if (!notification || !notificationPlatform) return nullptr;
    if (!HasFlag(mode, OperatingMode::Queue) || !notification->DeliveryTime()) {
        notificationPlatform->ScheduleNotification(notification);
    } else if (!notification->Id()) {
        // A queued notification has not reached the platform, so it gets an id here;
        // CancelNotification can then find it while it waits.
        notification->SetId(generatedId(LocalClock::now()));
    }
    auto pending = std::make_shared<PendingNotification>(notification);
    pendingNotifications_.push_back(pending);
    return pending;
}

void MobileNotificationManager::CancelNotification(int notificationId) {
    RequireInitialized();
    if (!notificationPlatform) return;
    // The platform is told even when the list has no such id, because the system may hold a
    // notification this list does not.
    notificationPlatform->CancelNotification(notificationId);
    const auto found = std::find_if(
        pendingNotifications_.begin(), pendingNotifications_.end(),
        [notificationId](const auto& p) { return p->Notification()->Id() == notificationId; });
    if (found != pendingNotifications_.end()) pendingNotifications_.erase(found);
}

void MobileNotificationManager::CancelAllNotifications() {
    RequireInitialized();
    if (!notificationPlatform) return;
    notificationPlatform->CancelAllScheduledNotifications();
    pendingNotifications_.clear();
}

void MobileNotificationManager::DismissNotification(int notificationId) {
    RequireInitialized();
    if (notificationPlatform) notificationPlatform->DismissNotification(notificationId);
}

void MobileNotificationManager::DismissAllNotifications() {
    RequireInitialized();
    if (notificationPlatform) notificationPlatform->DismissAllDisplayedNotifications();
}

// Drops entries whose time has passed, in Queue mode only. Entries without a delivery time stay.
void MobileNotificationManager::update() {
    if (!initialized_ || !HasFlag(mode, OperatingMode::Queue)) return;
    const LocalDateTime now = LocalClock::now();
    std::erase_if(pendingNotifications_, [now](const auto& p) {
        const auto delivery = p->Notification()->DeliveryTime();
        return delivery && *delivery < now;
    });
}

void MobileNotificationManager::onApplicationFocus(bool focused) {
    // OnForegrounding and OnBackgrounding use the platform unchecked and depend on this test.
    if (!initialized_ || !notificationPlatform) return;
    // A stored file or the platform failing must not stop the game's other focus handlers.
    try {
        if (focused) {
            OnForegrounding();
        } else {
            OnBackgrounding();
        }
    } catch (const std::exception& e) {
        platform::Log::error(std::string("Notifications: ") + (focused ? "regaining" : "losing") +
                             " focus failed: " + e.what());
    }
}

// Rebuilds the list from the record. With ClearOnForegrounding the system's schedule is wiped and,
// if RescheduleAfterClearing is set too, the recorded notifications still due are scheduled anew.
// Without it the system keeps its schedule and the list only tracks it again.
void MobileNotificationManager::OnForegrounding() {
    pendingNotifications_.clear();
    notificationPlatform->OnForeground();
    const auto recorded =
        serializer_ ? serializer_->Deserialize(*notificationPlatform) : std::nullopt;
    const LocalDateTime now = LocalClock::now();
    if (HasFlag(mode, OperatingMode::ClearOnForegrounding)) {
        // Must precede the loop below, or it would cancel what the loop has just scheduled.
        notificationPlatform->CancelAllScheduledNotifications();
        if (!recorded || !HasFlag(mode, OperatingMode::RescheduleAfterClearing)) return;
        for (const auto& notification : *recorded) {
            if (!dueAfter(*notification, now)) continue;
            // The flag lets OnBackgrounding record this entry again, so it survives further trips
            // to the background.
            if (auto pending = ScheduleNotification(notification)) pending->Reschedule = true;
        }
        return;
    }
    if (!recorded) return;
    for (const auto& notification : *recorded) {
        if (dueAfter(*notification, now)) {
            auto pending = std::make_shared<PendingNotification>(notification);
            // Stops OnBackgrounding from scheduling a second time what the system already holds.
            pending->Restored = true;
            pendingNotifications_.push_back(std::move(pending));
        }
    }
}

// The steps build on each other: drop what is due too soon, number badges, schedule, remove the
// numbers, then record. Recording comes last because it asks which entries have been scheduled.
void MobileNotificationManager::OnBackgrounding() {
    notificationPlatform->OnBackground();
    if (HasFlag(mode, OperatingMode::Queue)) {
        const LocalDateTime soonest = LocalClock::now() + MinimumNotificationTime;
        // With the two-second minimum, going to the background at 10:00:00 drops a queued entry
        // due at 10:00:01 and keeps one due at 10:00:02. Entries already scheduled or without a
        // time are not touched.
        std::erase_if(pendingNotifications_, [soonest](const auto& p) {
            const IGameNotification& n = *p->Notification();
            return !scheduled(*p) && n.DeliveryTime() && *n.DeliveryTime() < soonest;
        });

        // A single badge number set on any entry turns automatic numbering off for the whole list.
        const bool anyBadge =
            std::any_of(pendingNotifications_.begin(), pendingNotifications_.end(),
                        [](const auto& p) { return p->Notification()->BadgeNumber().has_value(); });
        const bool numberBadges = !anyBadge && autoBadging;
        if (numberBadges) {
            std::stable_sort(pendingNotifications_.begin(), pendingNotifications_.end(),
                             [](const auto& a, const auto& b) {
                                 const auto ta = a->Notification()->DeliveryTime();
                                 const auto tb = b->Notification()->DeliveryTime();
                                 // Entries with a time sort before those without, and two without
                                 // compare as equal, which gives the consistent ordering the sort
                                 // requires.
                                 if (!ta || !tb) return ta.has_value() && !tb.has_value();
                                 return *ta < *tb;
                             });
            int badge = 1;
            for (const auto& p : pendingNotifications_) {
                IGameNotification& n = *p->Notification();
                // Scheduled entries are passed over without using up a number: if the first of
                // three timed entries is already scheduled, the other two get 1 and 2.
                if (n.DeliveryTime() && !scheduled(*p)) n.SetBadgeNumber(badge++);
            }
        }

        // Walks from the back, so after the sort above the entry due last is handed over first.
        for (auto it = pendingNotifications_.rbegin(); it != pendingNotifications_.rend(); ++it) {
            if (!scheduled(**it)) notificationPlatform->ScheduleNotification((*it)->Notification());
        }

        // Numbering ran only because no entry had a badge, so this removes nothing the game set.
        // Left in place, the numbers would look like the game's own next time and switch numbering
        // off, and they would also end up in the record.
        if (numberBadges) {
            for (const auto& p : pendingNotifications_) {
                IGameNotification& n = *p->Notification();
                if (n.DeliveryTime()) n.SetBadgeNumber(std::nullopt);
            }
        }
    }

    std::vector<std::shared_ptr<PendingNotification>> toRecord;
    const bool clearing = HasFlag(mode, OperatingMode::ClearOnForegrounding);
    for (const auto& p : pendingNotifications_) {
        const IGameNotification& n = *p->Notification();
        // When clearing, an entry is worth recording only if it will be rescheduled on return,
        // which takes the mode flag, its own Reschedule mark and a delivery time. Otherwise
        // whatever the system holds is recorded so it can be tracked again.
        const bool keep = clearing ? HasFlag(mode, OperatingMode::RescheduleAfterClearing) &&
                                         p->Reschedule && n.Scheduled() && n.DeliveryTime()
                                   : scheduled(*p);
        if (keep) toRecord.push_back(p);
    }
    // Called for an empty list too, so that entries from an earlier save do not come back.
    if (serializer_) serializer_->Serialize(toRecord);
}

void MobileNotificationManager::OnNotificationReceived(
    const std::shared_ptr<IGameNotification>& deliveredNotification) {
    if (!inForeground) return;
    const IGameNotification& delivered = *deliveredNotification;
    const std::optional<int> id = delivered.Id();
    platform::Log::info(
        "Notification received : " + (id ? std::to_string(*id) : std::string()) + "\n" +
        "\n Notification received: " + "\n .Title: " + delivered.Title().value_or("") +
        "\n .Body: " + delivered.Body().value_or("") +
        "\n .Channel: " + delivered.Group().value_or(""));
    const auto found = std::find_if(pendingNotifications_.begin(), pendingNotifications_.end(),
                                    [&id](const auto& p) { return p->Notification()->Id() == id; });
    // This is the platform's method, not the manager's own CancelNotification, which would erase
    // from pendingNotifications_ and invalidate the iterator used on the next line.
    if (id) notificationPlatform->CancelNotification(*id);
    if (found != pendingNotifications_.end()) pendingNotifications_.erase(found);
}

void MobileNotificationManager::onDestroy() {
    // Needs the platform pointer, so it has to run before the reset. With the pointer gone, later
    // focus changes do nothing.
    Unsubscribe();
    notificationPlatform.reset();
    // Makes OnNotificationReceived return at once, before it could use the released platform.
    inForeground = false;
}

// The registered strings are separate from the C++ identifiers, so renaming a member here does not
// rename its field.
void MobileNotificationManager::reflect(platform::TypeBuilder<MobileNotificationManager>& type) {
    type.name("VantorGameEngine.MobileNotifications.MobileNotificationManager")
        .field("mode", &MobileNotificationManager::mode)
        .field("autoBadging", &MobileNotificationManager::autoBadging);
}

}  // namespace VantorGameEngine::MobileNotifications
