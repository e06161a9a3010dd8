/*
 * Connects game notifications with the platform's local-notification service in both directions.
 * Outgoing ones are sent under their own id or one the service returns; incoming ones are wrapped
 * once and passed to the subscribed handlers. A single service subscription, made in the
 * constructor and ended by Dispose, feeds all handlers. Their list is never edited in place: a
 * change swaps in a new list under handlersMutex_, and a delivery works on the list it picked up.
 */
#include "framework/services/notifications/android_game_notifications_platform.h"

#include <algorithm>

#include "framework/services/notifications/notification_errors.h"

namespace VantorGameEngine::MobileNotifications::Android {

namespace {

// Copy, change and swap under the lock, so that concurrent subscriptions are not lost and a
// notification being delivered keeps the list it started with.
template <class List, class Change>
void changeGuarded(std::mutex& mutex, std::shared_ptr<const List>& list, Change change) {
    const std::lock_guard lock(mutex);
    // A null pointer counts as an empty list.
    auto copy = list ? std::make_shared<List>(*list) : std::make_shared<List>();
    // Runs with the mutex held, so it must not lock the same mutex again. If it throws, the old
    // list stays in place, because the swap comes last.
    change(*copy);
    list = std::move(copy);
}

}  // namespace

AndroidGameNotificationsPlatform::AndroidGameNotificationsPlatform(
    platform::LocalNotificationService& service)
    : service_(service) {
    // The lambda captures this, so the subscription must not outlive the object; the destructor
    // ends it through Dispose.
    serviceSubscription_ = service_.subscribeNotificationReceived(
        [this](const platform::PostedNotification& data) { OnLocalNotificationReceived(data); });
}

AndroidGameNotificationsPlatform::~AndroidGameNotificationsPlatform() { Dispose(); }

IGameNotificationsPlatform::Subscription
AndroidGameNotificationsPlatform::SubscribeNotificationReceived(NotificationHandler handler) {
    const Subscription subscription = nextSubscription_++;
    changeGuarded(handlersMutex_, NotificationReceived_,
                  [&](HandlerList& handlers) { handlers.emplace_back(subscription, handler); });
    return subscription;
}

// A delivery already under way may still call the removed handler. An unknown number removes
// nothing.
void AndroidGameNotificationsPlatform::UnsubscribeNotificationReceived(Subscription subscription) {
    changeGuarded(handlersMutex_, NotificationReceived_, [subscription](HandlerList& handlers) {
        std::erase_if(handlers, [subscription](const auto& h) { return h.first == subscription; });
    });
}

std::shared_ptr<IGameNotification> AndroidGameNotificationsPlatform::CreateNotification() {
    auto notification = std::make_shared<AndroidGameNotification>();
    // Copies the default channel as it is now; changing defaultChannelId_ later does not affect
    // this notification.
    notification->SetDeliveredChannel(defaultChannelId_);
    return notification;
}

void AndroidGameNotificationsPlatform::ScheduleNotification(
    const std::shared_ptr<IGameNotification>& gameNotification) {
    // Null and foreign implementations are both rejected by an exception before anything is sent.
    if (!gameNotification) throw ArgumentNullError("gameNotification");
    auto* android = dynamic_cast<AndroidGameNotification*>(gameNotification.get());
    if (android == nullptr) {
        throw InvalidOperationError(
            "Notification provided to ScheduleNotification isn't an AndroidGameNotification.");
    }
    ScheduleNotification(*android);
}

void AndroidGameNotificationsPlatform::ScheduleNotification(
    AndroidGameNotification& gameNotification) {
    // A notification with id 7 is sent as 7 and keeps it. Without an id, the one the service
    // returns is stored, so scheduling the same object again takes the explicit branch with that
    // id.
    if (const std::optional<int> id = gameNotification.Id()) {
        service_.sendNotificationWithExplicitId(gameNotification.internalNotification(),
                                                gameNotification.DeliveredChannel(), *id);
    } else {
        gameNotification.SetId(service_.sendNotification(gameNotification.internalNotification(),
                                                         gameNotification.DeliveredChannel()));
    }
    // Comes after sending, so a send that throws does not mark the notification as scheduled.
    gameNotification.OnScheduled();
}

void AndroidGameNotificationsPlatform::CancelNotification(int notificationId) {
    service_.cancelScheduledNotification(notificationId);
}

void AndroidGameNotificationsPlatform::DismissNotification(int notificationId) {
    service_.cancelDisplayedNotification(notificationId);
}

void AndroidGameNotificationsPlatform::CancelAllScheduledNotifications() {
    service_.cancelAllScheduledNotifications();
}

void AndroidGameNotificationsPlatform::DismissAllDisplayedNotifications() {
    service_.cancelAllDisplayedNotifications();
}

void AndroidGameNotificationsPlatform::Dispose() {
    // Zero stands for no subscription, which makes a second call harmless, such as the
    // destructor's after an explicit Dispose.
    if (serviceSubscription_ == 0) return;
    service_.unsubscribeNotificationReceived(serviceSubscription_);
    serviceSubscription_ = 0;
}

void AndroidGameNotificationsPlatform::OnLocalNotificationReceived(
    const platform::PostedNotification& data) {
    // The lock covers only the copy of the pointer. Handlers run without it and can therefore
    // subscribe or unsubscribe without a deadlock; the change counts from the next delivery.
    const std::shared_ptr<const HandlerList> handlers = [this] {
        const std::lock_guard lock(handlersMutex_);
        return NotificationReceived_;
    }();
    if (!handlers || handlers->empty()) return;
    // The handlers share this one object, so a change made by one is seen by those after it.
    const std::shared_ptr<IGameNotification> notification =
        std::make_shared<AndroidGameNotification>(data.notification, data.id, data.channel);
    for (const auto& [subscription, handler] : *handlers) handler(notification);
}

}  // namespace VantorGameEngine::MobileNotifications::Android
