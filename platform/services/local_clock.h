#pragma once
// The device's wall clock in its own time zone, as stored files count it: 100-nanosecond
// ticks since 0001-01-01 00:00:00 local time, with no time-zone marker.

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

struct LocalClock {
    using rep = std::int64_t;
    using period = std::ratio<1, 10'000'000>;
    using duration = std::chrono::duration<rep, period>;
    using time_point = std::chrono::time_point<LocalClock>;
    static constexpr bool is_steady = false;

    // The wall clock shifted by the zone's current offset, or the source set for tests.
    static time_point now();
    // Tests fix the clock with a source; an empty function restores the wall clock.
    static void setSource(std::function<time_point()> source);

    // The last tick of 9999-12-31; stored times outside 0 to this are damaged.
    static constexpr rep kLastTick = 3155378975999999999;
    [[nodiscard]] static constexpr bool inCalendar(time_point t) {
        return t.time_since_epoch().count() >= 0 && t.time_since_epoch().count() <= kLastTick;
    }

    // Calendar arithmetic goes through the standard local time, whose epoch is 1970. Only
    // for times inCalendar: others overflow.
    static constexpr time_point fromLocalTime(std::chrono::local_time<duration> local) {
        return time_point(local.time_since_epoch() + kUnixEpoch);
    }
    static constexpr std::chrono::local_time<duration> toLocalTime(time_point t) {
        return std::chrono::local_time<duration>(t.time_since_epoch() - kUnixEpoch);
    }

private:
    static constexpr duration kUnixEpoch = std::chrono::duration_cast<duration>(
        std::chrono::local_days{std::chrono::year{1970} / 1 / 1} -
        std::chrono::local_days{std::chrono::year{1} / 1 / 1});
};

using LocalDateTime = LocalClock::time_point;

}  // namespace platform
