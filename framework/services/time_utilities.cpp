#include "framework/services/time_utilities.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>

namespace VantorGameEngine::Utils {
namespace {

constexpr double kMaxMilliseconds = 922'337'203'685'477;

// The local time now, in ticks: the system clock shifted by the zone's offset at this moment.
std::int64_t localNowTicks() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceUnix =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    return DateTime::kUnixEpochTicks + sinceUnix / 100 +
           static_cast<std::int64_t>(local.tm_gmtoff) * 10'000'000;
}

}  // namespace

void DateTime::throwTicksOutOfRange(std::int64_t ticks) {
    throw std::out_of_range("date-time ticks out of range: " + std::to_string(ticks));
}

DateTime TimeUtils::FromUnixTime(std::int64_t unixTime) {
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
    const double milliseconds =
        static_cast<double>(datetime.ticks() - DateTime::kUnixEpochTicks) * 0.0001;
    return std::clamp(milliseconds, -kMaxMilliseconds, kMaxMilliseconds);
}

std::int64_t TimeUtils::sysGetTime() {
    return (localNowTicks() - unixLocalStartDateTime().ticks()) / DateTime::kTicksPerMillisecond;
}

std::int64_t TimeUtils::sysGetDayTime() {
    const std::int64_t now = localNowTicks();
    const std::int64_t midnight = now - now % DateTime::kTicksPerDay;
    return (midnight - unixLocalStartDateTime().ticks()) / DateTime::kTicksPerMillisecond;
}

}  // namespace VantorGameEngine::Utils
