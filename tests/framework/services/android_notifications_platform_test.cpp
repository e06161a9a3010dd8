/*
 * Exercises the Android notification platform over a local notification service with a clock the
 * test moves by hand. Notifications are created by the platform, filled in through the common
 * interface and scheduled; the tests then inspect what the service holds, or move the clock and
 * have the service deliver. They also pin down which values the Android record cannot express and
 * which arguments are refused.
 */
#include <gtest/gtest.h>

#include "framework/services/notifications/android_game_notifications_platform.h"
#include "framework/services/notifications/notification_errors.h"
#include "notification_test_support.h"

namespace {

using namespace VantorGameEngine::MobileNotifications;
using Android::AndroidGameNotification;
using Android::AndroidGameNotificationsPlatform;
using notification_test::FixedClock;
using notification_test::kNoon;
using namespace std::chrono_literals;

class AndroidNotificationsPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The channel is registered with the service before it becomes the default, so
        // notifications that name no group have a known channel to go to.
        platform::NotificationChannel channel;
        channel.id = "reminder_channel";
        service.registerChannel(channel);
        androidPlatform.SetDefaultChannelId("reminder_channel");
    }

    // The order of these members matters: the clock is fixed before anything can read it, the
    // service needs the harness data path, and the platform keeps to the service declared above
    // it. Destruction runs the other way round.
    FixedClock clock;
    platform::Harness h;
    platform::LocalNotificationService service{h.dataPath()};
    AndroidGameNotificationsPlatform androidPlatform{service};
};

// A new notification is not blank everywhere: its badge reads 0, it already has a delivery time,
// and its group is the default channel. Only the id is absent until one is set or allocated.
TEST_F(AndroidNotificationsPlatformTest, AFreshNotificationReadsTheEmptyRecord) {
    auto n = androidPlatform.CreateNotification();
    EXPECT_EQ(n->BadgeNumber(), 0);
    EXPECT_TRUE(n->DeliveryTime().has_value());
    EXPECT_EQ(n->Id(), std::nullopt);
    EXPECT_EQ(n->Group(), "reminder_channel");
    EXPECT_FALSE(n->Scheduled());

    n->SetBadgeNumber(std::nullopt);
    EXPECT_EQ(n->BadgeNumber(), std::nullopt);
    // An absent badge is stored as -1 in the underlying record and read back as absent, which
    // keeps it distinct from a badge of 0.
    EXPECT_EQ(dynamic_cast<AndroidGameNotification&>(*n).internalNotification().number, -1);
    // The subtitle is dropped without an error, whereas clearing the delivery time is refused with
    // an exception.
    n->SetSubtitle("ignored");
    EXPECT_EQ(n->Subtitle(), std::nullopt);
    // A try block is used instead of EXPECT_THROW so that the parameter name in the exception can
    // be checked.
    try {
        n->SetDeliveryTime(std::nullopt);
        FAIL() << "writing no delivery time was accepted";
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.parameter(), "value");
    }
}

// The first scheduling gives the notification an id. Scheduling it again under that id replaces
// the entry, so the service still holds one, now with the new title.
TEST_F(AndroidNotificationsPlatformTest, SchedulingKeepsTheIdTheServiceAllocates) {
    auto n = androidPlatform.CreateNotification();
    n->SetTitle("Hello");
    n->SetDeliveryTime(kNoon + 1h);
    androidPlatform.ScheduleNotification(n);
    ASSERT_TRUE(n->Id().has_value());
    EXPECT_TRUE(n->Scheduled());
    // Copied before the second call, to show that the id does not change.
    const int id = *n->Id();

    n->SetTitle("Again");
    androidPlatform.ScheduleNotification(n);
    EXPECT_EQ(n->Id(), id);
    ASSERT_EQ(service.scheduled().size(), 1u);
    EXPECT_EQ(service.scheduled()[0].id, id);
    EXPECT_EQ(service.scheduled()[0].channel, "reminder_channel");
    EXPECT_EQ(service.scheduled()[0].notification.title, "Again");

    androidPlatform.CancelNotification(id);
    EXPECT_TRUE(service.scheduled().empty());
}

TEST_F(AndroidNotificationsPlatformTest, RefusesAbsentAndForeignNotifications) {
    try {
        androidPlatform.ScheduleNotification(std::shared_ptr<IGameNotification>());
        FAIL() << "an absent notification was accepted";
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.parameter(), "gameNotification");
    }
    // Any notification that is not Android's.
    struct Foreign : IGameNotification {
        std::optional<int> Id() const override { return {}; }
        void SetId(std::optional<int>) override {}
        std::optional<std::string> Title() const override { return {}; }
        void SetTitle(std::optional<std::string>) override {}
        std::optional<std::string> Body() const override { return {}; }
        void SetBody(std::optional<std::string>) override {}
        std::optional<std::string> Subtitle() const override { return {}; }
        void SetSubtitle(std::optional<std::string>) override {}
        std::optional<std::string> Group() const override { return {}; }
        void SetGroup(std::optional<std::string>) override {}
        std::optional<int> BadgeNumber() const override { return {}; }
        void SetBadgeNumber(std::optional<int>) override {}
        std::optional<platform::LocalDateTime> DeliveryTime() const override { return {}; }
        void SetDeliveryTime(std::optional<platform::LocalDateTime>) override {}
        bool Scheduled() const override { return false; }
        std::optional<std::string> SmallIcon() const override { return {}; }
        void SetSmallIcon(std::optional<std::string>) override {}
        std::optional<std::string> LargeIcon() const override { return {}; }
        void SetLargeIcon(std::optional<std::string>) override {}
    };
    // The inner catch checks the message and throws again, so EXPECT_THROW still sees the
    // exception and checks its type.
    EXPECT_THROW(
        {
            try {
                androidPlatform.ScheduleNotification(std::make_shared<Foreign>());
            } catch (const InvalidOperationError& e) {
                EXPECT_STREQ(e.what(),
                             "Notification provided to ScheduleNotification isn't an "
                             "AndroidGameNotification.");
                throw;
            }
        },
        InvalidOperationError);
}

// Handlers hear of deliveries only while they are subscribed. One is removed before the delivery
// and must stay at zero; the other hears the first delivery and nothing after Dispose.
TEST_F(AndroidNotificationsPlatformTest, ADeliveredNotificationReachesEveryHandlerUntilDisposed) {
    auto n = androidPlatform.CreateNotification();
    n->SetTitle("Ding");
    n->SetDeliveryTime(kNoon + 1s);
    androidPlatform.ScheduleNotification(n);
    std::vector<std::shared_ptr<IGameNotification>> first;
    int second = 0;
    androidPlatform.SubscribeNotificationReceived([&](const auto& d) { first.push_back(d); });
    const auto subscription =
        androidPlatform.SubscribeNotificationReceived([&](const auto&) { ++second; });
    androidPlatform.UnsubscribeNotificationReceived(subscription);

    // The clock is set to exactly the delivery time: a notification counts as due at that instant,
    // not only after it.
    clock.now = kNoon + 1s;
    service.deliverDueNotifications();
    ASSERT_EQ(first.size(), 1u);
    // The handler gets the id, channel and title of what was scheduled, but the notification it
    // receives no longer reads as scheduled.
    EXPECT_EQ(first[0]->Id(), n->Id());
    EXPECT_EQ(first[0]->Group(), "reminder_channel");
    EXPECT_EQ(first[0]->Title(), "Ding");
    EXPECT_FALSE(first[0]->Scheduled());
    EXPECT_EQ(second, 0);

    // Scheduling still works after Dispose, but a later delivery no longer reaches the handler, so
    // its count stays at one.
    androidPlatform.Dispose();
    n->SetDeliveryTime(kNoon + 2s);
    androidPlatform.ScheduleNotification(n);
    clock.now = kNoon + 2s;
    service.deliverDueNotifications();
    EXPECT_EQ(first.size(), 1u);
}

}  // namespace
