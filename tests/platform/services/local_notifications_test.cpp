/*
 * Tests a notification schedule that lives in one JSON file per folder and follows a clock set by
 * the test. The fixture directs LocalClock to its own now member, so time moves only when a test
 * assigns it. Notifications go from scheduled to displayed when deliverDueNotifications runs or
 * when a service starts after their fire time. Building a second service on the same folder stands
 * for a new run of the game and shows what was saved.
 */
#include "platform/services/local_notifications.h"

#include <gtest/gtest.h>

#include "log_capture.h"
#include "platform/services/atomic_file.h"
#include "temp_folder.h"

namespace {

using namespace std::chrono_literals;
using platform::LocalClock;
using platform::LocalDateTime;
using platform::LocalNotification;
using platform::LocalNotificationService;
using platform::PostedNotification;
using platform::testing_support::TempFolder;

constexpr LocalDateTime kNoon =
    LocalClock::fromLocalTime(std::chrono::local_days{std::chrono::year{2030} / 1 / 2} + 12h);

class LocalNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The function reads now at every call, so a later assignment moves the clock with no need
        // to set the source again.
        LocalClock::setSource([this] { return now; });
    }
    // The source holds a pointer to this fixture and has to be cleared before the fixture is
    // destroyed.
    void TearDown() override { LocalClock::setSource({}); }

    static LocalNotification at(LocalDateTime fireTime, std::string title = "T") {
        LocalNotification n;
        n.title = std::move(title);
        n.text = "B";
        n.fireTime = fireTime;
        return n;
    }
    static void addChannel(LocalNotificationService& service) {
        platform::NotificationChannel channel;
        // A channel must be registered before anything is sent to it. The leading space in the
        // description shows that text is stored untrimmed.
        channel.id = "c";
        channel.name = "C";
        channel.description = " d";
        service.registerChannel(channel);
    }

    TempFolder dir;
    LocalDateTime now = kNoon;
    platform::testing_support::LogCapture log;
};

TEST_F(LocalNotificationsTest, AllocatesFreeIdsAndKeepsTheScheduleAcrossRuns) {
    {
        LocalNotificationService service(dir.path());
        addChannel(service);
        service.sendNotificationWithExplicitId(at(kNoon + 1h), "c", 2);
        // Automatic ids count up from 1 and step over those in use: 1 is free, then 2 belongs to
        // the explicit one above, so the next is 3.
        EXPECT_EQ(service.sendNotification(at(kNoon + 2h), "c"), 1);
        EXPECT_EQ(service.sendNotification(at(kNoon + 3h), "c"), 3);  // 2 is taken
        service.cancelScheduledNotification(1);
    }
    LocalNotificationService reloaded(dir.path());
    // Ids 2 and 3 remain, since 1 was cancelled before the service went away.
    ASSERT_EQ(reloaded.scheduled().size(), 2u);
    EXPECT_EQ(reloaded.scheduled()[0].id, 2);
    EXPECT_EQ(reloaded.scheduled()[0].notification, at(kNoon + 1h));
    EXPECT_EQ(reloaded.channels().at(0).description, " d");
    // Id 1 is free again but is not handed out. The counter is saved with the schedule and goes on
    // at 4, so a cancelled id is not given to a different notification here.
    EXPECT_EQ(reloaded.sendNotification(at(kNoon + 4h), "c"), 4);
}

TEST_F(LocalNotificationsTest, AnExplicitIdReplacesWhatIsScheduledOrShownUnderIt) {
    LocalNotificationService service(dir.path());
    addChannel(service);
    service.sendNotificationWithExplicitId(at(kNoon + 1h, "old"), "c", 5);
    service.sendNotificationWithExplicitId(at(kNoon + 2h, "new"), "c", 5);
    ASSERT_EQ(service.scheduled().size(), 1u);
    EXPECT_EQ(service.scheduled()[0].notification.title, "new");
}

TEST_F(LocalNotificationsTest, PollDeliversDueNotificationsInFireTimeOrder) {
    LocalNotificationService service(dir.path());
    addChannel(service);
    std::vector<int> received;
    const int subscription = service.subscribeNotificationReceived(
        [&](const PostedNotification& p) { received.push_back(p.id); });
    // The later one is sent first and gets the lower id, so delivering by id or by order of
    // sending would fail the comparison below.
    const int later = service.sendNotification(at(kNoon + 2s), "c");
    const int sooner = service.sendNotification(at(kNoon + 1s), "c");
    service.sendNotification(at(kNoon + 1h), "c");

    service.deliverDueNotifications();
    EXPECT_TRUE(received.empty());
    now = kNoon + 2s;  // the fire time itself counts as due
    service.deliverDueNotifications();
    EXPECT_EQ(received, (std::vector<int>{sooner, later}));
    EXPECT_EQ(service.scheduled().size(), 1u);
    EXPECT_EQ(service.displayed().size(), 2u);

    service.unsubscribeNotificationReceived(subscription);
    now = kNoon + 2h;
    service.deliverDueNotifications();
    // The one-hour notification is due now, but its delivery no longer reaches the removed
    // subscriber, so the count stays at 2.
    EXPECT_EQ(received.size(), 2u);
    // These were delivered while the service was running, so none of them counts as what opened
    // the game.
    EXPECT_FALSE(service.lastNotificationIntent().has_value());
}

TEST_F(LocalNotificationsTest, StartingAfterADeliveryOpensFromTheLatestDeliveredNotification) {
    {
        LocalNotificationService service(dir.path());
        addChannel(service);
        service.sendNotificationWithExplicitId(at(kNoon + 1h, "first"), "c", 10);
        service.sendNotificationWithExplicitId(at(kNoon + 2h, "second"), "c", 11);
        service.sendNotificationWithExplicitId(at(kNoon + 9h, "future"), "c", 12);
    }
    // At three hours past noon, 10 and 11 came due while no service existed, and 12 is still six
    // hours away. The new service treats both as delivered and names 11, the later one, as what
    // opened it.
    now = kNoon + 3h;
    LocalNotificationService restarted(dir.path());
    ASSERT_TRUE(restarted.lastNotificationIntent().has_value());
    EXPECT_EQ(restarted.lastNotificationIntent()->id, 11);
    EXPECT_EQ(restarted.displayed().size(), 2u);
    // This takes 11 off the display. The next call drops the waiting 12 but leaves 10 displayed,
    // because it touches scheduled ones alone.
    restarted.cancelNotification(11);
    restarted.cancelAllScheduledNotifications();
    EXPECT_EQ(restarted.displayed().size(), 1u);
    EXPECT_TRUE(restarted.scheduled().empty());

    // Once shown, the next start is not opened from them again.
    LocalNotificationService third(dir.path());
    EXPECT_FALSE(third.lastNotificationIntent().has_value());
}

TEST_F(LocalNotificationsTest, ANotificationOnAnUnknownChannelIsReportedAndDropped) {
    LocalNotificationService service(dir.path());
    service.sendNotification(at(kNoon + 1h), "missing");
    EXPECT_TRUE(service.scheduled().empty());
    EXPECT_TRUE(log->containsError("Notification channel not registered: missing"));
}

TEST_F(LocalNotificationsTest, ADamagedScheduleIsReportedKeptAsideAndNotOverwritten) {
    // The missing member is "displayed". The last id is 2^32, one more than 32 bits can hold, and
    // cutting it down would silently give 0.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "{"},
        {"not an object", "[1]"},
        {"missing member", R"({"nextId": 1, "channels": [], "scheduled": []})"},
        {"wrong type", R"({"nextId": 1, "channels": [], "displayed": [],
            "scheduled": [{"id": "one", "channel": "c", "title": "", "text": "",
                           "smallIcon": "", "largeIcon": "", "fireTime": 0, "number": 0}]})"},
        {"id out of range", R"({"nextId": 4294967296, "channels": [], "scheduled": [],
            "displayed": []})"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        TempFolder folder;
        const auto file = folder / LocalNotificationService::kFileName;
        platform::writeFileAtomically(file, content);
        // Without clearing, the error of the previous case could satisfy the check for this one.
        log->clear();
        // Construction must not throw on a damaged file: the service starts empty and the game can
        // go on.
        LocalNotificationService service(folder.path());
        EXPECT_TRUE(service.scheduled().empty());
        EXPECT_TRUE(log->containsError("Damaged notification schedule " + file.string()));
        addChannel(service);  // saves a fresh schedule
        // Saving the fresh schedule would destroy the damaged bytes if they had not been moved
        // aside first. The last check reads the new file back to show that it is usable.
        EXPECT_EQ(platform::readFile(file.string() + ".bad"), content);
        EXPECT_EQ(LocalNotificationService(folder.path()).channels().size(), 1u);
    }
}

}  // namespace
