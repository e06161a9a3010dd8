/*
 * Converts between Unix-style milliseconds and tick-based date-times, and reads the device clock
 * as milliseconds. Each conversion measures from the same 1970 tick constant, and no time zone
 * shift is applied.
 */
#include "framework/services/time_utilities.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/services/local_clock.h"

namespace VantorGameEngine::Utils {
namespace {

constexpr double kMaxMilliseconds = 922'337'203'685'477;

// The device's local time now, in ticks since 0001-01-01 (the clock tests can fix).
std::int64_t localNowTicks() { return platform::LocalClock::now().time_since_epoch().count(); }

}  // namespace

void DateTime::throwTicksOutOfRange(std::int64_t ticks) {
    throw std::out_of_range("date-time ticks out of range: " + std::to_string(ticks));
}

DateTime TimeUtils::FromUnixTime(std::int64_t unixTime) {
    // The limits are worked out in milliseconds and tested before the multiplication below, so a
    // huge input throws instead of overflowing. They come to -62135596800000 and 253402300799999.
    constexpr std::int64_t kEarliest = -DateTime::kUnixEpochTicks / DateTime::kTicksPerMillisecond;
    constexpr std::int64_t kLatest =
        (DateTime::kMaxTicks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerMillisecond;
    if (unixTime < kEarliest || unixTime > kLatest) {
        throw std::out_of_range("Unix time out of range: " + std::to_string(unixTime));
    }
    return {DateTime::kUnixEpochTicks + unixTime * DateTime::kTicksPerMillisecond,
            DateTimeKind::Utc};
}

double TimeUtils::ToUnixTime(const DateTime& datetime) {
    // The subtraction is done on integers, so precision is lost only in the conversion to double.
    // 15,000 ticks past the start give 1.5.
    const double milliseconds =
        static_cast<double>(datetime.ticks() - DateTime::kUnixEpochTicks) * 0.0001;
    return std::clamp(milliseconds, -kMaxMilliseconds, kMaxMilliseconds);
}

std::int64_t TimeUtils::sysGetTime() {
    // Both sides are local, so at UTC+2 the result is 7,200,000 above the UTC-based count.
    return (localNowTicks() - unixLocalStartDateTime().ticks()) / DateTime::kTicksPerMillisecond;
}

std::int64_t TimeUtils::sysGetDayTime() {
    const std::int64_t now = localNowTicks();
    // Tick 0 is a midnight, so the remainder is the time elapsed today.
    const std::int64_t midnight = now - now % DateTime::kTicksPerDay;
    return (midnight - unixLocalStartDateTime().ticks()) / DateTime::kTicksPerMillisecond;
}

}  // namespace VantorGameEngine::Utils
