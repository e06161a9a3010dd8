/*
 * Converts between the device's local time, whole calendar days and their ten-character text,
 * which parseDay reads back strictly.
 */
#include "game/shop/calendar_day.h"

#include <cstdio>

#include "platform/services/local_clock.h"

namespace VantorGame {

CalendarDay today() {
    // Drops the time of day, so 23:59 and 00:01 two minutes later are different days.
    return std::chrono::floor<std::chrono::days>(
        platform::LocalClock::toLocalTime(platform::LocalClock::now()));
}

std::string formatDay(CalendarDay day) {
    const std::chrono::year_month_day date{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::optional<CalendarDay> parseDay(std::string_view text) {
    // Checking the length first keeps the indexing and the substr calls below within the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        for (const char c : text.substr(starts[i], lengths[i])) {
            if (c < '0' || c > '9') return std::nullopt;
            parts[i] = parts[i] * 10 + (c - '0');
        }
    }
    const std::chrono::year_month_day date{std::chrono::year{parts[0]},
                                           std::chrono::month{static_cast<unsigned>(parts[1])},
                                           std::chrono::day{static_cast<unsigned>(parts[2])}};
    // Catches dates that have the right form but do not exist, such as 2027-02-30.
    if (!date.ok()) return std::nullopt;
    return CalendarDay{date};
}

}  // namespace VantorGame
