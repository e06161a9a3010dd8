/*
 * Drives the notification manager as the application would, under a clock the tests set by hand,
 * and checks what reaches the local notification service, the pending list and the record file. In
 * NoQueue mode a notification goes to the service at once; in the queue modes it waits in the
 * pending list until focus is lost, which is also when the record file is written. Frame steps
 * deliver or drop what has come due. Initialize has to come before other operations, and it
 * restores what an earlier run recorded.
 */
#include "framework/services/notifications/mobile_notification_manager.h"

#include <gtest/gtest.h>

#include "framework/services/notifications/android_game_notifications_platform.h"
#include "framework/services/notifications/default_serializer.h"
#include "framework/services/notifications/notification_errors.h"
#include "notification_test_support.h"
#include "platform/services/atomic_file.h"
#include "platform/services/local_notifications.h"

namespace {

using namespace VantorGameEngine::MobileNotifications;
using notification_test::FixedClock;
using notification_test::kNoon;
using namespace std::chrono_literals;

class MobileNotificationManagerTest : public ::testing::Test {
protected:
    // Sets the mode on the shared instance before initialized() calls Initialize, because the mode
    // already counts there: QueueClearAndReschedule clears the service's schedule during
    // Initialize.
    MobileNotificationManager& manager(OperatingMode mode = OperatingMode::NoQueue) {
        MobileNotificationManager* m = MobileNotificationManager::Instance();
        m->mode = mode;
        return *m;
    }
    // The order of the channels matters, as the first one becomes the group of newly created
    // notifications.
    MobileNotificationManager& initialized(OperatingMode mode = OperatingMode::NoQueue) {
        MobileNotificationManager& m = manager(mode);
        m.Initialize({GameNotificationChannel("default_channel", "Default Channel", " d"),
                      GameNotificationChannel("reminder_channel", "Reminder Channel", " r")});
        return m;
    }
    std::shared_ptr<IGameNotification> notificationAt(MobileNotificationManager& m,
                                                      platform::LocalDateTime when,
                                                      std::string title = "T") {
        auto n = m.CreateNotification();
        n->SetTitle(std::move(title));
        n->SetDeliveryTime(when);
        return n;
    }
    platform::LocalNotificationService& service() {
        return platform::LocalNotificationService::of(h.app());
    }
    std::vector<std::string> scheduledTitles() {
        std::vector<std::string> titles;
        for (const auto& p : service().scheduled()) titles.push_back(p.notification.title);
        return titles;
    }
    std::filesystem::path recordFile() const { return h.dataPath() / "notifications.bin"; }
    // The ids the record file holds.
    std::vector<std::optional<int>> recordedIds() {
        Android::AndroidGameNotificationsPlatform platform(service());
        std::vector<std::optional<int>> ids;
        // A missing file counts as an empty list. value_or returns the list by value, so it lives
        // as long as the loop although the serializer and the optional it came from are already
        // gone.
        for (const auto& n : DefaultSerializer(recordFile())
                                 .Deserialize(platform)
                                 .value_or(IPendingNotificationsSerializer::NotificationList{}))
            ids.push_back(n->Id());
        return ids;
    }

    // Declared before the harness, so the clock is in place when the application is built and is
    // still there while it shuts down.
    FixedClock clock;
    platform::Harness h;
};

TEST_F(MobileNotificationManagerTest, OperationsBeforeInitializeAreRefused) {
    MobileNotificationManager& m = manager();
    EXPECT_TRUE(h.log().containsInfo("Awake mobile notification manager"));
    // Even a null notification and an unknown id must meet the Initialize check first, so all six
    // calls fail with the same message.
    const std::vector<std::function<void()>> calls = {
        [&] { m.CreateNotification(); },   [&] { m.ScheduleNotification(nullptr); },
        [&] { m.CancelNotification(1); },  [&] { m.CancelAllNotifications(); },
        [&] { m.DismissNotification(1); }, [&] { m.DismissAllNotifications(); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "accepted before Initialize";
        } catch (const InvalidOperationError& e) {
            EXPECT_STREQ(e.what(), "Must call Initialize() first.");
        }
    }
    h.app().dispatchFocus(false);  // nothing before Initialize
    // Losing focus writes the record file only once the manager is initialised; otherwise an empty
    // list could replace what an earlier run recorded.
    EXPECT_FALSE(std::filesystem::exists(recordFile()));
}

TEST_F(MobileNotificationManagerTest, InitializeRegistersTheChannelsOnceOnly) {
    MobileNotificationManager& m = initialized();
    ASSERT_EQ(service().channels().size(), 2u);
    const platform::NotificationChannel& first = service().channels()[0];
    EXPECT_EQ(first.id, "default_channel");
    // The channel was given only an id, a name and a description, so these three values are the
    // defaults it brings along.
    EXPECT_EQ(first.importance, 4);
    EXPECT_EQ(first.lockScreenVisibility, 1);
    EXPECT_TRUE(first.canShowBadge);
    EXPECT_EQ(m.CreateNotification()->Group(), "default_channel");
    // A second call must throw before it touches anything: the empty channel list passed here
    // leaves the two registered channels in place.
    try {
        m.Initialize({});
        FAIL() << "initialised twice";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "NotificationsManager already initialized.");
    }
    EXPECT_EQ(service().channels().size(), 2u);
}

TEST_F(MobileNotificationManagerTest, WithoutQueueANotificationIsHandedOverAtOnceAndKept) {
    MobileNotificationManager& m = initialized();
    auto n = notificationAt(m, kNoon + 1h);
    // An id set by the caller is kept; the manager generates one only where none is set.
    n->SetId(42);
    auto pending = m.ScheduleNotification(n);
    ASSERT_NE(pending, nullptr);
    EXPECT_FALSE(pending->Reschedule);
    EXPECT_TRUE(n->Scheduled());
    EXPECT_EQ(n->Id(), 42);
    EXPECT_EQ(service().scheduled().at(0).id, 42);
    EXPECT_EQ(m.PendingNotifications().size(), 1u);
    // Once initialised, a null notification is ignored and gives null back, where before
    // Initialize the same call throws.
    EXPECT_EQ(m.ScheduleNotification(nullptr), nullptr);

    // Cancelling has to clear both places, the service's schedule and the manager's own list; an
    // entry left in the list would be recorded at the next loss of focus.
    m.CancelNotification(42);
    EXPECT_TRUE(service().scheduled().empty());
    EXPECT_TRUE(m.PendingNotifications().empty());
}

TEST_F(MobileNotificationManagerTest, QueuedNotificationsDueTooSoonAreDroppedAtBackground) {
    MobileNotificationManager& m = initialized(OperatingMode::Queue);
    // One second and three seconds lie on either side of the shortest lead time the manager
    // accepts when it hands its queue over.
    m.ScheduleNotification(notificationAt(m, kNoon + 1s, "soon"));
    m.ScheduleNotification(notificationAt(m, kNoon + 3s, "later"));
    EXPECT_TRUE(service().scheduled().empty());  // held back in the foreground

    h.app().dispatchFocus(false);
    EXPECT_EQ(scheduledTitles(), std::vector<std::string>{"later"});
    // The dropped notification leaves the pending list too, so it is neither recorded nor tried
    // again.
    EXPECT_EQ(m.PendingNotifications().size(), 1u);
}

TEST_F(MobileNotificationManagerTest, AutoBadgingNumbersByDeliveryTimeThenClearsThePendingBadges) {
    MobileNotificationManager& m = initialized(OperatingMode::Queue);
    const auto tomorrow = kNoon + 12h;  // midnight
    // Queued as ten, nine, eleven, so numbers given in order of arrival would be 1 for ten and 2
    // for nine, and the check below would fail.
    for (auto [hour, title] : {std::pair{10h, "ten"}, {9h, "nine"}, {11h, "eleven"}}) {
        auto n = notificationAt(m, tomorrow + hour, title);
        // Without a badge of its own, a notification gets its number from the manager.
        n->SetBadgeNumber(std::nullopt);
        m.ScheduleNotification(n);
        clock.now += 1us;  // distinct generated ids
    }
    h.app().dispatchFocus(false);
    std::map<std::string, int> badges;
    for (const auto& p : service().scheduled())
        badges[p.notification.title] = p.notification.number;
    EXPECT_EQ(badges, (std::map<std::string, int>{{"nine", 1}, {"ten", 2}, {"eleven", 3}}));
    // The numbers exist only in what the service received. The manager's entries are back to
    // having no badge, so they can be numbered afresh when the queue changes.
    for (const auto& p : m.PendingNotifications()) {
        EXPECT_EQ(p->Notification()->BadgeNumber(), std::nullopt);
    }
    // Nine was queued second yet stands first: the hand-over leaves the pending list sorted by
    // delivery time.
    EXPECT_EQ(m.PendingNotifications().front()->Notification()->Title(), "nine");
}

TEST_F(MobileNotificationManagerTest, QueuedNotificationsWithoutIdTakeOneFromTheClock) {
    MobileNotificationManager& m = initialized(OperatingMode::Queue);
    auto a = notificationAt(m, kNoon + 1h);
    auto b = notificationAt(m, kNoon + 1h);
    m.ScheduleNotification(a);
    m.ScheduleNotification(b);
    ASSERT_TRUE(a->Id().has_value());
    EXPECT_EQ(a->Id(), b->Id());  // the same microsecond
    // Generated ids stay at zero or above, although they are cut down from a microsecond count to
    // an int.
    EXPECT_GE(*a->Id(), 0);
    // One microsecond is enough for another id; two notifications queued within the same one share
    // theirs.
    clock.now += 1us;
    auto c = notificationAt(m, kNoon + 1h);
    m.ScheduleNotification(c);
    EXPECT_NE(c->Id(), a->Id());
}

TEST_F(MobileNotificationManagerTest, FrameStepDropsQueuedNotificationsThatArePast) {
    MobileNotificationManager& m = initialized(OperatingMode::Queue);
    m.ScheduleNotification(notificationAt(m, kNoon + 1s));
    h.step();
    EXPECT_EQ(m.PendingNotifications().size(), 1u);
    // One second past the delivery time. The service never held this notification, as focus was
    // not lost, so the next frame only removes it from the queue.
    clock.now = kNoon + 2s;
    h.step();
    EXPECT_TRUE(m.PendingNotifications().empty());
}

TEST_F(MobileNotificationManagerTest, AnEmptyPendingListIsRecordedAsFiveBytes) {
    // Nothing was ever scheduled, yet losing focus still writes the file: a version byte and a
    // four-byte count of 0.
    initialized();
    h.app().dispatchFocus(false);
    EXPECT_EQ(platform::readFileBytes(recordFile()), (std::vector<std::uint8_t>{0, 0, 0, 0, 0}));
}

// A record file written by an earlier run, with one notification due yesterday and one due
// tomorrow, both still scheduled with the operating system.
class RecordedNotificationsTest : public MobileNotificationManagerTest {
protected:
    // Runs before the test body, so the file and the service's schedule are in place when the body
    // calls Initialize, which reads them.
    void SetUp() override {
        platform::NotificationChannel channel;
        channel.id = "default_channel";
        service().registerChannel(channel);
        Android::AndroidGameNotificationsPlatform earlier(service());
        earlier.SetDefaultChannelId("default_channel");
        std::vector<std::shared_ptr<PendingNotification>> recorded;
        for (auto [when, title] :
             {std::pair{kNoon - 24h, "yesterday"}, {kNoon + 24h, "tomorrow"}}) {
            auto n = earlier.CreateNotification();
            n->SetTitle(title);
            n->SetDeliveryTime(when);
            // The title is a plain character pointer here; making one side a std::string compares
            // the text and not the addresses.
            n->SetId(title == std::string("yesterday") ? 1 : 2);
            recorded.push_back(std::make_shared<PendingNotification>(n));
        }
        DefaultSerializer(recordFile()).Serialize(recorded);
        // Only recorded[1], tomorrow's, is given to the service, under the same id 2 the file
        // holds. The cast to a reference throws if the platform made another type of notification.
        service().sendNotificationWithExplicitId(
            dynamic_cast<Android::AndroidGameNotification&>(*recorded[1]->Notification())
                .internalNotification(),
            "default_channel", 2);
    }
};

TEST_F(RecordedNotificationsTest, WithoutClearingOnlyTheFutureOneIsRestored) {
    MobileNotificationManager& m = initialized();
    // Yesterday's record is left out, since its delivery time has passed.
    ASSERT_EQ(m.PendingNotifications().size(), 1u);
    EXPECT_EQ(m.PendingNotifications()[0]->Notification()->Title(), "tomorrow");
    // The service still holds this notification because nothing was cleared, so it needs no second
    // hand-over and must show up only once in the schedule.
    EXPECT_FALSE(m.PendingNotifications()[0]->Reschedule);
    EXPECT_EQ(scheduledTitles(), std::vector<std::string>{"tomorrow"});
}

TEST_F(RecordedNotificationsTest, ClearAndRescheduleSchedulesTheFutureOneAgainAndRecordsIt) {
    MobileNotificationManager& m = initialized(OperatingMode::QueueClearAndReschedule);
    EXPECT_TRUE(service().scheduled().empty());  // cleared; the restored one waits in the queue
    ASSERT_EQ(m.PendingNotifications().size(), 1u);
    // The schedule was cleared, so the restored entry is marked to be handed over again. It keeps
    // id 2 from the file and does not get a new one.
    EXPECT_TRUE(m.PendingNotifications()[0]->Reschedule);
    EXPECT_EQ(m.PendingNotifications()[0]->Notification()->Id(), 2);

    h.app().dispatchFocus(false);
    EXPECT_EQ(scheduledTitles(), std::vector<std::string>{"tomorrow"});
    // The file is written anew when focus is lost, so the restored entry has to be in it or the
    // next run would not find it.
    EXPECT_EQ(recordedIds(), std::vector<std::optional<int>>{2});
}

TEST_F(RecordedNotificationsTest, ARestoredNotificationStaysRecordedWhenFocusIsLostAgain) {
    // Both modes run on the same manager, so the second round also covers a restored entry that
    // has already been through one loss and return of focus.
    for (const OperatingMode mode : {OperatingMode::NoQueue, OperatingMode::Queue}) {
        SCOPED_TRACE(static_cast<int>(mode));
        MobileNotificationManager& m = manager(mode);
        // Only the first round may initialise, as a second Initialize throws; the later round
        // brings focus back instead.
        if (!m.Initialized()) {
            initialized(mode);
        } else {
            h.app().dispatchFocus(true);
        }
        h.app().dispatchFocus(false);
        EXPECT_EQ(recordedIds(), std::vector<std::optional<int>>{2});
        // A single title shows that losing focus again did not schedule the notification twice.
        EXPECT_EQ(scheduledTitles(), std::vector<std::string>{"tomorrow"});
    }
}

TEST_F(MobileNotificationManagerTest, AStoredTitleThatIsNotUtf8IsRescheduledWithAReplacement) {
    // One record, no id, title "Zo\xe9", due tomorrow.
    std::string bytes{0,   1,   0,   0,   0,   0,   3,   'Z', 'o', '\xe9', 0,   0,   15,  'd', 'e',
                      'f', 'a', 'u', 'l', 't', '_', 'c', 'h', 'a', 'n',    'n', 'e', 'l', 0};
    // The record above ends with no badge and now lacks just its delivery time; the loop adds the
    // eight bytes, lowest first.
    const auto ticks = (kNoon + 24h).time_since_epoch().count();
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((ticks >> (8 * i)) & 0xFF));
    platform::writeFileAtomically(recordFile(), bytes);
    MobileNotificationManager& m = initialized(OperatingMode::QueueClearAndReschedule);
    // Losing focus twice with a return in between makes the title go through scheduling and
    // recording again; it must still come out once, with one replacement character.
    h.app().dispatchFocus(false);
    h.app().dispatchFocus(true);
    h.app().dispatchFocus(false);
    EXPECT_FALSE(h.log().containsError(""));
    EXPECT_EQ(scheduledTitles(), std::vector<std::string>{"Zo\uFFFD"});
    EXPECT_NO_THROW(m.CancelAllNotifications());
}

TEST_F(MobileNotificationManagerTest, AFailedRecordWriteIsLoggedWithoutEscapingTheFocusHandler) {
    MobileNotificationManager& m = initialized();
    // A folder in the place of the record file makes the write fail.
    std::filesystem::create_directory(recordFile());
    // Calls the handler directly, so an exception leaving it would reach this check and not be
    // caught on the way by the application.
    EXPECT_NO_THROW(m.onApplicationFocus(false));
    EXPECT_TRUE(h.log().containsError("Notifications: losing focus failed: cannot write"));
}

TEST_F(MobileNotificationManagerTest, ADeliveredNotificationIsLoggedCancelledAndForgotten) {
    MobileNotificationManager& m = initialized();
    auto n = notificationAt(m, kNoon + 1s, "Ding");
    n->SetBody("Body");
    m.ScheduleNotification(n);
    // Exactly the delivery time, not later: a notification counts as due from that tick on.
    clock.now = kNoon + 1s;
    h.step();  // the service's poll delivers it
    // No id was set, so the one generated while scheduling is read back from n. The channel in the
    // text is the default one given at creation.
    EXPECT_TRUE(h.log().containsInfo("Notification received : " + std::to_string(*n->Id()) +
                                     "\n\n Notification received: \n .Title: Ding\n .Body: Body"
                                     "\n .Channel: default_channel"));
    // Delivery removes the entry from the list, so it will not be recorded as pending.
    EXPECT_TRUE(m.PendingNotifications().empty());
}

TEST_F(MobileNotificationManagerTest, OpeningFromANotificationCancelsIt) {
    {
        // Stands for an earlier run. It is gone at the end of this block, before the manager
        // starts, and the data folder is all it shares with the service used below.
        platform::LocalNotificationService earlier(h.dataPath());
        platform::NotificationChannel channel;
        channel.id = "default_channel";
        earlier.registerChannel(channel);
        platform::LocalNotification shown;
        // Due an hour before kNoon, so the notification is already on display when the application
        // opens.
        shown.fireTime = kNoon - 1h;
        earlier.sendNotificationWithExplicitId(shown, "default_channel", 9);
    }
    initialized();
    EXPECT_TRUE(h.log().containsInfo("App was opened with notification"));
    // Opening the application from a notification also takes it off the display.
    EXPECT_TRUE(service().displayed().empty());
}

}  // namespace
