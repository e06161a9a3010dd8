/*
 * Gives the local wall-clock time as LocalClock ticks, unless a source has been set, in which case
 * that function's answer is returned unchanged.
 */
#include "platform/services/local_clock.h"

#include <ctime>
#include <utility>

namespace platform {
namespace {

std::function<LocalClock::time_point()>& source() {
    static std::function<LocalClock::time_point()> fixed;
    return fixed;
}

}  // namespace

LocalClock::time_point LocalClock::now() {
    if (source()) return source()();
    const auto utc = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    // The offset is in seconds east of UTC: at UTC+2 it is 7200, so 10:00 UTC becomes 12:00 before
    // fromLocalTime moves the epoch to year 1.
    const auto sinceUnix = std::chrono::duration_cast<duration>(utc.time_since_epoch()) +
                           std::chrono::seconds(parts.tm_gmtoff);
    return fromLocalTime(std::chrono::local_time<duration>(sinceUnix));
}

void LocalClock::setSource(std::function<time_point()> fixed) { source() = std::move(fixed); }

}  // namespace platform
