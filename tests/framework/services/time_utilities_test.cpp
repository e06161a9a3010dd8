/*
 * Checks the conversions between DateTime ticks and Unix milliseconds, the limits of their range,
 * and the device clock, which counts in local time. The conversion tests work on fixed tick
 * values. The clock test depends on the process time zone, so it sets one through ScopedTimeZone
 * and compares the result with the system's UTC clock.
 */
#include "framework/services/time_utilities.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using VantorGameEngine::Utils::DateTime;
using VantorGameEngine::Utils::DateTimeKind;
using VantorGameEngine::Utils::TimeUtils;

// A tick is 100 ns, so a millisecond is 10'000 ticks and 12'345 ticks make 1.2345 ms.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

// Sets the process time zone for one test and puts the old one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The old value is copied into a string because setenv may invalidate the pointer from
        // getenv. If TZ was unset, old_ stays empty.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        // An unset TZ must be unset again, since an empty value does not mean the same. The tzset
        // call after either branch makes the C library take up the restored zone.
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

std::int64_t utcNowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST(TimeUtils, UnixStartsAreMidnightOf1970InBothKinds) {
    EXPECT_EQ(TimeUtils::unixStartDateTime(),
              DateTime(DateTime::kUnixEpochTicks, DateTimeKind::Utc));
    EXPECT_EQ(TimeUtils::unixLocalStartDateTime().ticks(), DateTime::kUnixEpochTicks);
    EXPECT_EQ(TimeUtils::unixLocalStartDateTime().kind(), DateTimeKind::Local);
}

TEST(TimeUtils, ConvertsBetweenDateTimesAndMilliseconds) {
    struct Case {
        std::int64_t ticksAfterStart;
        DateTimeKind kind;
        double milliseconds;
    };
    const Case cases[] = {
        {0, DateTimeKind::Utc, 0},
        // Kinds are not converted: an hour after local midnight is an hour whatever the zone.
        {3600 * kTicksPerSecond, DateTimeKind::Local, 3'600'000},
        {-kTicksPerSecond, DateTimeKind::Unspecified, -1000},
        {12'345, DateTimeKind::Utc, 1.2345},
        {-DateTime::kUnixEpochTicks, DateTimeKind::Utc, -62'135'596'800'000},
    };
    for (const Case& c : cases) {
        const DateTime t(DateTime::kUnixEpochTicks + c.ticksAfterStart, c.kind);
        EXPECT_DOUBLE_EQ(TimeUtils::ToUnixTime(t), c.milliseconds) << c.ticksAfterStart;
    }

    const DateTime back = TimeUtils::FromUnixTime(1'700'000'000'123);
    EXPECT_EQ(back.kind(), DateTimeKind::Utc);
    EXPECT_EQ(back.ticks() - DateTime::kUnixEpochTicks, 1'700'000'000'123 * 10'000);
    EXPECT_DOUBLE_EQ(TimeUtils::ToUnixTime(back), 1'700'000'000'123);
    EXPECT_EQ(TimeUtils::FromUnixTime(0), TimeUtils::unixStartDateTime());
}

TEST(TimeUtils, RefusesDateTimesOutsideTheCalendar) {
    // The calendar starts 62'135'596'800'000 ms before 1970, so one millisecond earlier would be
    // tick -10'000. At the other end, 253'402'300'800'000 is the first millisecond of year 10000.
    EXPECT_THROW(TimeUtils::FromUnixTime(-62'135'596'800'001), std::out_of_range);
    EXPECT_THROW(TimeUtils::FromUnixTime(253'402'300'800'000), std::out_of_range);
    EXPECT_NO_THROW(TimeUtils::FromUnixTime(253'402'300'799'999));
    EXPECT_THROW(TimeUtils::FromUnixTime(INT64_MAX), std::out_of_range);
    EXPECT_THROW(DateTime(-1, DateTimeKind::Utc), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::kMaxTicks + 1, DateTimeKind::Utc), std::out_of_range);
}

TEST(TimeUtils, DeviceClockCountsInLocalTime) {
    {
        ScopedTimeZone utc("UTC0");
        EXPECT_NEAR(static_cast<double>(TimeUtils::sysGetTime()),
                    static_cast<double>(utcNowMilliseconds()), 1000);
    }
    // POSIX zones count west positive: this one is five and a half hours ahead of UTC.
    ScopedTimeZone east("XST-5:30");
    const std::int64_t now = TimeUtils::sysGetTime();
    // The zone adds 19'800'000 ms to UTC. The second of tolerance covers the time between the two
    // clock readings.
    EXPECT_NEAR(static_cast<double>(now - utcNowMilliseconds()), 5.5 * 3'600'000, 1000);
    const std::int64_t sinceMidnight = now - TimeUtils::sysGetDayTime();
    EXPECT_GE(sinceMidnight, 0);
    EXPECT_LT(sinceMidnight, kMillisecondsPerDay);
    // Midnight is a whole number of days because the count itself is local. Counted in UTC,
    // midnight in this zone would leave a remainder of 66'600'000.
    EXPECT_EQ(TimeUtils::sysGetDayTime() % kMillisecondsPerDay, 0);
}

}  // namespace
