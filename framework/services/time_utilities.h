#pragma once
// Date-times and Unix-style millisecond counts, and the device clock as milliseconds.

#include <cstdint>

namespace VantorGameEngine::Utils {

enum class DateTimeKind { Unspecified, Utc, Local };

// 100-nanosecond ticks since 0001-01-01 00:00:00, and what the time is relative to.
// Differences are taken on the ticks alone; kinds are never converted.
class DateTime {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerDay = 864'000'000'000;
    // 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00:00.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    // Throws std::out_of_range when `ticks` lies outside 0..kMaxTicks.
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
        if (ticks < 0 || ticks > kMaxTicks) throwTicksOutOfRange(ticks);
    }

    [[nodiscard]] std::int64_t ticks() const { return ticks_; }
    [[nodiscard]] DateTimeKind kind() const { return kind_; }
    friend bool operator==(const DateTime&, const DateTime&) = default;

private:
    [[noreturn]] static void throwTicksOutOfRange(std::int64_t ticks);

    std::int64_t ticks_;
    DateTimeKind kind_;
};

class TimeUtils {
public:
    TimeUtils() = delete;

    // 1970-01-01 00:00:00, as UTC and as local time.
    static constexpr const DateTime& unixStartDateTime() { return _unixStartDateTime; }
    static constexpr const DateTime& unixLocalStartDateTime() { return _unixLocalStartDateTime; }

    // The UTC date-time `unixTime` milliseconds after the Unix start; std::out_of_range when
    // that falls outside the years 1 to 9999.
    static DateTime FromUnixTime(std::int64_t unixTime);
    // Milliseconds from the Unix start, fractions kept, limited to ±922337203685477.
    static double ToUnixTime(const DateTime& datetime);
    // Milliseconds from local midnight of 1970-01-01 to the local time now.
    static std::int64_t sysGetTime();
    // The same to the start of the current local day.
    static std::int64_t sysGetDayTime();

private:
    static constexpr DateTime _unixStartDateTime{DateTime::kUnixEpochTicks, DateTimeKind::Utc};
    static constexpr DateTime _unixLocalStartDateTime{DateTime::kUnixEpochTicks,
                                                      DateTimeKind::Local};
};

}  // namespace VantorGameEngine::Utils
