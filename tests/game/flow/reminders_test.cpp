/*
 * Runs the reminder set-up against a clock the test controls and checks what ends up scheduled.
 * The fixture feeds its own time to the local clock, a small scene starts the notification
 * manager, and the tests then match the scheduled notifications with the identifiers stored in the
 * preferences. Moving the time and sending focus events stands for a player who leaves and comes
 * back.
 */
#include <chrono>
#include <set>

#include "flow_fixture.h"
#include "platform/services/local_clock.h"
#include "platform/services/local_notifications.h"
#include "platform/services/preferences.h"

namespace VantorGame {
namespace {

using namespace std::chrono_literals;
using platform::LocalClock;

class RemindersTest : public FlowTest {
protected:
    // The clock reads the member at every call, so a test moves time just by changing it.
    RemindersTest() {
        LocalClock::setSource([this] { return now; });
    }
    // The source holds a pointer to this fixture, so it has to be cleared before the fixture goes
    // away.
    ~RemindersTest() override { LocalClock::setSource({}); }

    void startGame() {
        h.loadSceneText(
            R"({"nodes": [{"name": "Game", "components": [{"type": "VantorGame.GameManager"},
            {"type": "VantorGameEngine.MobileNotifications.MobileNotificationManager"}]}]})");
        h.step(3);
    }
    const std::vector<platform::PostedNotification>& scheduled() {
        return platform::LocalNotificationService::of(h.app()).scheduled();
    }
    // Gives -1 for a key that was never stored.
    int stored(const char* key) { return platform::Preferences::of(h.app()).getInt(key, -1); }

    platform::LocalDateTime now =
        LocalClock::fromLocalTime(std::chrono::local_days{std::chrono::year{2031} / 3 / 4} + 9h);
};

TEST_F(RemindersTest, AFirstStartSchedulesThreeRemindersOneTwoAndThreeDaysAhead) {
    startGame();
    const auto& channels = platform::LocalNotificationService::of(h.app()).channels();
    ASSERT_EQ(channels.size(), 3u);
    EXPECT_EQ(channels[0].id, "default_channel");
    EXPECT_EQ(channels[1].name, "Reminder Channel");
    EXPECT_EQ(channels[2].description, " For news Notification");

    ASSERT_EQ(scheduled().size(), 3u);
    struct Expected {
        const char* key;
        std::chrono::hours delay;
    };
    // Each reminder is looked up by its stored identifier, so the order of scheduling does not
    // matter. The clock stands still during the start, which is why the fire times can be compared
    // exactly.
    for (const Expected& e :
         {Expected{"LastNotificationID", 72h}, Expected{"LevelNotificationID", 48h},
          Expected{"DailyNotificationID", 24h}}) {
        const int id = stored(e.key);
        const auto found =
            std::find_if(scheduled().begin(), scheduled().end(),
                         [&](const platform::PostedNotification& p) { return p.id == id; });
        ASSERT_NE(found, scheduled().end()) << e.key;
        EXPECT_EQ(found->channel, "reminder_channel");
        EXPECT_EQ(found->notification.title, "And if you were playing a little?");
        EXPECT_EQ(found->notification.text, "A gift is waiting! Click here to start a new race");
        EXPECT_EQ(found->notification.smallIcon, "app_icon_small");
        EXPECT_EQ(found->notification.largeIcon, "app_icon_large");
        EXPECT_EQ(found->notification.fireTime, now + e.delay) << e.key;
    }
    EXPECT_EQ(h.log().count("Setup Notifications"), 1);
}

// Each round must replace the three reminders, not add to them: the count stays at three and the
// identifiers are still the stored ones.
TEST_F(RemindersTest, EveryReturnToTheGamePushesTheSameThreeRemindersBack) {
    startGame();
    for (int round = 1; round <= 2; ++round) {
        now += 5h;
        h.app().dispatchFocus(false);
        h.app().dispatchFocus(true);
        h.step();
        ASSERT_EQ(scheduled().size(), 3u) << round;
        std::set<int> ids;
        for (const auto& posted : scheduled()) {
            ids.insert(posted.id);
            // The one-day reminder is what makes this check bite. Left where it was, it would be
            // only 19 hours ahead after the first 5-hour move, while a fresh one is 24 hours
            // ahead.
            EXPECT_GT(posted.notification.fireTime, now + 23h);
        }
        EXPECT_EQ(ids, (std::set<int>{stored("LastNotificationID"), stored("LevelNotificationID"),
                                      stored("DailyNotificationID")}));
    }
    // One set-up from the start and one from each of the two returns.
    EXPECT_EQ(h.log().count("Setup Notifications"), 3);
    // The identifiers are kept across runs.
    platform::Preferences reread;
    // A separate object loaded from the data folder shows that the identifiers reached the disk
    // and are not just held in memory.
    ASSERT_TRUE(reread.load(h.dataPath()));
    EXPECT_EQ(reread.getInt("DailyNotificationID", -1), stored("DailyNotificationID"));
}

// The scene has no notification manager and no frame has run when focus arrives, so the focus
// handling must cope with there being nothing to schedule with.
TEST_F(RemindersTest, RegainingFocusBeforeTheSetUpSchedulesNothing) {
    h.loadSceneText(
        R"({"nodes": [{"name": "Game", "components": [{"type": "VantorGame.GameManager"}]}]})");
    h.app().dispatchFocus(true);
    EXPECT_TRUE(scheduled().empty());
    EXPECT_EQ(h.log().count("Setup Notifications"), 0);
}

}  // namespace
}  // namespace VantorGame
